/*
 * Turns the button ids of a help level's menu into restart, pause, resume, next and quit, while
 * the shared base keeps the panel, the caption and the back key. After bind, ids arrive at
 * ButtonDown and the level's init hook arrives at Init, which calls InitUI here. The ways out of
 * the level set time to full speed before they ask the level manager to switch.
 */
#include "game/level_ui/help_ui_manager.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/level_menu.h"
#include "game/shell/level_manager.h"
#include "game/shell/save.h"
#include "game/text_audio/audio_channel.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void HelpUIManager::describe(eng::TypeBuilder<HelpUIManager>& t) {
    describeParts(t);
    t.method("ToNext", &HelpUIManager::ToNext);
}

void HelpUIManager::onCreated() {
    bind(LevelHooks::HelpUIInit);
}

void HelpUIManager::InitUI() {
    initParts();
}

void HelpUIManager::Pause() {
    showPause();
}

void HelpUIManager::Resume() {
    hidePause();
}

// From "Level_0_2" this opens "Level_0_3". A name that NextName cannot split gives an empty
// result, and the level stays as it is with time untouched.
void HelpUIManager::ToNext() {
    std::string next = LevelMenu::NextName(levelName, true);
    if (next.empty()) return;
    // A time pickup's change dies with the level it was taken in.
    world().time().timeScale = 1;
    LevelManager::_instance()->OpenNormalLevel(next);
}

void HelpUIManager::ButtonDown(const std::string& type) {
    AudioManager* audio = AudioManager::_instance();
    if (type == "Restart") {
        world().time().timeScale = 1;
        audio->PlayClick();
        if (audio->m_Bg) audio->m_Bg->unPause();
        LevelManager::_instance()->RestartNormalLevel();
    } else if (type == "Pause") {
        // Takes the back key's own step, so panel, music, click and state change together and the
        // next back press finds the right state.
        Esc_Main();
    } else if (type == "Resume") {
        Esc_Pause();
    } else if (type == "Next") {
        audio->PlayClick();
        ToNext();
    } else if (type == "Quit") {
        LevelMenu::ReleasePlayer();
        world().time().timeScale = 1;
        audio->PlayClick();
        // Left from the pause panel, the menu's track must not stay paused.
        if (audio->m_Bg) audio->m_Bg->unPause();
        Save::_instance()->SaveBackState();
        LevelManager::_instance()->ReturnMainLevel();
    }
}

} // namespace game
