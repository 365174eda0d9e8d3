/*
 * Runs the collecting levels' menu on top of the shared controller, which supplies the panels and
 * the back key. Button ids arrive in ButtonDown and branch to the actions here; those that leave
 * or reload the level first set time back to normal speed, since the scale outlives the level.
 */
#include "game/level_ui/collect_ui_manager.h"
#include "engine/assets/fields.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/level_menu.h"
#include "game/objects/for_test.h"
#include "game/shell/level_manager.h"
#include "game/shell/save.h"
#include "game/text_audio/audio_channel.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void CollectUIManager::describe(eng::TypeBuilder<CollectUIManager>& t) {
    using C = CollectUIManager;
    describeParts(t);
    t.field("foodGetText", &C::foodGetText)
        .method("Next", &C::Next)
        .method("Restart", &C::Restart)
        .method("Quit", &C::Quit)
        .method("Esc_Main", &C::Esc_Main)
        .method("Esc_Pause", &C::Esc_Pause);
}

void CollectUIManager::onCreated() {
    bind(LevelHooks::CollectUIInit);
}

void CollectUIManager::InitUI() {
    // The fade-in overlay comes with the parts; one is enough.
    initParts();
    // Looked up after initParts because it hangs below pauseButton. The counter shows only in the
    // no-barrier mode, and a canvas without it is accepted.
    foodGetText = pauseButton ? pauseButton->find("FoodGetText") : nullptr;
    if (foodGetText) foodGetText->setActive(ForTest::noBarrier);
}

void CollectUIManager::tick() {
    LevelMenuController::tick();
    GameManager* referee = GameManager::_instance();
    // The label is rewritten from the referee's count each frame, so nothing has to announce a
    // change.
    if (ForTest::noBarrier && foodGetText && referee)
        if (auto* label = foodGetText->get<eng::Text>())
            label->text = "Amount:" + std::to_string(referee->foodAmount);
}

void CollectUIManager::Pause() {
    LevelMenu::ClickAndHoldMusic(true);
    showPause();
}

void CollectUIManager::Resume() {
    LevelMenu::ClickAndHoldMusic(false);
    hidePause();
}

void CollectUIManager::Next() {
    std::string next = LevelMenu::NextName(levelName, false);
    // With no next level the press does nothing more, and the time scale is left as it was.
    if (next.empty()) return;
    // A time pickup's change dies with the level it was taken in.
    world().time().timeScale = 1;
    LevelManager::_instance()->OpenNormalLevel(next);
}

void CollectUIManager::Restart() {
    world().time().timeScale = 1;
    LevelManager::_instance()->RestartNormalLevel();
    AudioManager* audio = AudioManager::_instance();
    // Pausing held the music, and restarting from the pause panel skips Resume, so it is released
    // here.
    if (audio->m_Bg) audio->m_Bg->unPause();
}

void CollectUIManager::Quit() {
    LevelMenu::ReleasePlayer();
    world().time().timeScale = 1;
    // Left from the pause panel, the menu's track must not stay paused.
    if (auto* audio = AudioManager::_instance(); audio->m_Bg) audio->m_Bg->unPause();
    // The back state is saved before the level is left for the menu.
    Save::_instance()->SaveBackState();
    LevelManager::_instance()->ReturnMainLevel();
}

void CollectUIManager::ButtonDown(const std::string& type) {
    // The click sounds for any id, even one that matches no branch below.
    AudioManager::_instance()->PlayClick();
    if (type == "Restart") {
        Restart();
    } else if (type == "Pause") {
        Esc_Main();
    } else if (type == "Resume") {
        Esc_Pause();
    } else if (type == "Next") {
        Next();
    } else if (type == "Quit") {
        Quit();
    }
}

} // namespace game
