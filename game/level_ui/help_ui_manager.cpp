#include "game/level_ui/help_ui_manager.h"
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/button_id.h"
#include "game/level_ui/help_tip_manager.h"
#include "game/level_ui/level_menu.h"
#include "game/shell/level_manager.h"
#include "game/shell/save.h"
#include "game/shell/utility.h"
#include "game/text_audio/audio_channel.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void HelpUIManager::describe(eng::TypeBuilder<HelpUIManager>& t) {
    t.field("pausePanel", &HelpUIManager::pausePanel)
        .field("pausePanelCanvasGroup", &HelpUIManager::pausePanelCanvasGroup)
        .field("pauseButton", &HelpUIManager::pauseButton)
        .field("chapterText", &HelpUIManager::chapterText)
        .field("chapterTitleText", &HelpUIManager::chapterTitleText)
        .field("levelName", &HelpUIManager::levelName)
        .field("state", &HelpUIManager::state)
        .field("frozenTime", &HelpUIManager::frozenTime)
        .method("Init", &HelpUIManager::Init)
        .method("Pause", &HelpUIManager::Pause)
        .method("Resume", &HelpUIManager::Resume)
        .method("ToNext", &HelpUIManager::ToNext);
}

void HelpUIManager::onCreated() {
    claimInstance();
    // A help level turns the collect controller of its canvas off; only the live one answers.
    ButtonId::Bind(object(), *this, [this](const std::string& id) {
        if (activeAndEnabled()) ButtonDown(id);
    });
    LevelHooks::HelpUIInit = [] {
        if (HelpUIManager* m = _instance()) m->Init();
    };
}

void HelpUIManager::Init() {
    InitUI();
    InitLan();
}

void HelpUIManager::InitUI() {
    LevelMenu::Parts parts = LevelMenu::InitParts(object(), pausePanel.get());
    pausePanelCanvasGroup = parts.pausePanelCanvasGroup;
    pauseButton = parts.pauseButton;
    chapterText = parts.chapterText;
    chapterTitleText = parts.chapterTitleText;
}

void HelpUIManager::InitLan() {
    levelName = LevelManager::_instance()->levelName;
    SetChapterLan();
}

void HelpUIManager::SetChapterLan() {
    LevelMenu::SetChapterLan(chapterText.get(), chapterTitleText.get(), levelName);
}

void HelpUIManager::tick() {
    GameManager* referee = GameManager::_instance();
    if (referee && (referee->isWin || referee->isOver)) {
        if (pauseButton) pauseButton->setActive(false);
        ListenEscHelp();
    } else {
        ListenESC();
    }
}

void HelpUIManager::ListenESC() {
    GameManager* referee = GameManager::_instance();
    if (referee && referee->showHelpTip) state = UIState::Help;
    frozenTime += LevelMenu::kGuardStep;
    if (frozenTime <= LevelMenu::kGuardLimit || !world().input().backReleased()) return;
    switch (state) {
    case UIState::Help:
        Esc_Help();
        break;
    case UIState::Pause:
        Esc_Pause();
        break;
    case UIState::Main:
        Esc_Main();
        break;
    case UIState::Finish:
        break;
    }
    frozenTime = 0;
}

void HelpUIManager::ListenEscHelp() {
    GameManager* referee = GameManager::_instance();
    if (referee && referee->showHelpTip) state = UIState::Help;
    if (world().input().backReleased() && state == UIState::Help) Esc_Help();
}

void HelpUIManager::Esc_Main() {
    AudioManager* audio = AudioManager::_instance();
    audio->PlayClick();
    if (audio->m_Bg) audio->m_Bg->pause();
    Utility::ShowCanvas(pausePanelCanvasGroup.get(), 0);
    world().time().timeScale = 0;
    state = UIState::Pause;
}

void HelpUIManager::Esc_Pause() {
    AudioManager* audio = AudioManager::_instance();
    audio->PlayClick();
    if (audio->m_Bg) audio->m_Bg->unPause();
    Resume();
    state = UIState::Main;
}

void HelpUIManager::Pause() {
    Utility::ShowCanvas(pausePanelCanvasGroup.get(), 0);
    world().time().timeScale = 0;
}

void HelpUIManager::Resume() {
    if (pausePanelCanvasGroup) {
        pausePanelCanvasGroup->interactable = false;
        pausePanelCanvasGroup->object().setActive(false);
    }
    world().time().timeScale = 1;
}

void HelpUIManager::Esc_Help() {
    HelpTipManager::_instance()->CloseTip(HelpTipManager::_instance()->curTipState);
    if (GameManager* referee = GameManager::_instance()) referee->showHelpTip = false;
    state = UIState::Main;
}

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
