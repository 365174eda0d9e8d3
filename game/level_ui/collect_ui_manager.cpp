#include "game/level_ui/collect_ui_manager.h"
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/button_id.h"
#include "game/level_ui/help_tip_manager.h"
#include "game/level_ui/level_menu.h"
#include "game/objects/for_test.h"
#include "game/shell/level_manager.h"
#include "game/shell/save.h"
#include "game/shell/utility.h"
#include "game/text_audio/audio_channel.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void CollectUIManager::describe(eng::TypeBuilder<CollectUIManager>& t) {
    using C = CollectUIManager;
    t.field("pausePanel", &C::pausePanel)
        .field("pausePanelCanvasGroup", &C::pausePanelCanvasGroup)
        .field("pauseButton", &C::pauseButton)
        .field("chapterText", &C::chapterText)
        .field("chapterTitleText", &C::chapterTitleText)
        .field("levelName", &C::levelName)
        .field("state", &C::state)
        .field("frozenTime", &C::frozenTime)
        .field("foodGetText", &C::foodGetText)
        .method("Init", &C::Init)
        .method("Pause", &C::Pause)
        .method("Resume", &C::Resume)
        .method("Next", &C::Next)
        .method("Restart", &C::Restart)
        .method("Quit", &C::Quit)
        .method("Esc_Main", &C::Esc_Main)
        .method("Esc_Pause", &C::Esc_Pause);
}

void CollectUIManager::onCreated() {
    claimInstance();
    // A help level turns the collect controller of its canvas off; only the live one answers.
    ButtonId::Bind(object(), *this, [this](const std::string& id) {
        if (activeAndEnabled()) ButtonDown(id);
    });
    LevelHooks::CollectUIInit = [] {
        if (CollectUIManager* m = _instance()) m->Init();
    };
}

void CollectUIManager::Init() {
    // InitUI brings the fade-in overlay; one is enough.
    InitUI();
    InitLan();
}

void CollectUIManager::InitUI() {
    LevelMenu::Parts parts = LevelMenu::InitParts(object(), pausePanel.get());
    pausePanelCanvasGroup = parts.pausePanelCanvasGroup;
    pauseButton = parts.pauseButton;
    chapterText = parts.chapterText;
    chapterTitleText = parts.chapterTitleText;
    foodGetText = pauseButton ? pauseButton->find("FoodGetText") : nullptr;
    if (foodGetText) foodGetText->setActive(ForTest::noBarrier);
}

void CollectUIManager::InitLan() {
    levelName = LevelManager::_instance()->levelName;
    SetChapterLan();
}

void CollectUIManager::SetChapterLan() {
    LevelMenu::SetChapterLan(chapterText.get(), chapterTitleText.get(), levelName);
}

void CollectUIManager::tick() {
    GameManager* referee = GameManager::_instance();
    if (referee && (referee->isWin || referee->isOver)) {
        if (pauseButton) pauseButton->setActive(false);
        ListenEscHelp();
    } else {
        ListenESC();
    }
    if (ForTest::noBarrier && foodGetText && referee)
        if (auto* label = foodGetText->get<eng::Text>())
            label->text = "Amount:" + std::to_string(referee->foodAmount);
}

void CollectUIManager::ListenESC() {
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
    }
    frozenTime = 0;
}

void CollectUIManager::ListenEscHelp() {
    GameManager* referee = GameManager::_instance();
    if (referee && referee->showHelpTip) state = UIState::Help;
    if (world().input().backReleased() && state == UIState::Help) Esc_Help();
}

void CollectUIManager::Pause() {
    AudioManager* audio = AudioManager::_instance();
    audio->PlayClick();
    if (audio->m_Bg) audio->m_Bg->pause();
    Utility::ShowCanvas(pausePanelCanvasGroup.get(), 0);
    world().time().timeScale = 0;
}

void CollectUIManager::Resume() {
    AudioManager* audio = AudioManager::_instance();
    audio->PlayClick();
    if (audio->m_Bg) audio->m_Bg->unPause();
    if (pausePanelCanvasGroup) {
        pausePanelCanvasGroup->interactable = false;
        pausePanelCanvasGroup->object().setActive(false);
    }
    world().time().timeScale = 1;
}

void CollectUIManager::Esc_Main() {
    Pause();
    state = UIState::Pause;
}

void CollectUIManager::Esc_Pause() {
    Resume();
    state = UIState::Main;
}

void CollectUIManager::Esc_Help() {
    HelpTipManager::_instance()->CloseTip(HelpTipManager::_instance()->curTipState);
    if (GameManager* referee = GameManager::_instance()) referee->showHelpTip = false;
    state = UIState::Main;
}

void CollectUIManager::Next() {
    std::string next = LevelMenu::NextName(levelName, false);
    if (next.empty()) return;
    // A time pickup's change dies with the level it was taken in.
    world().time().timeScale = 1;
    LevelManager::_instance()->OpenNormalLevel(next);
}

void CollectUIManager::Restart() {
    world().time().timeScale = 1;
    LevelManager::_instance()->RestartNormalLevel();
    AudioManager* audio = AudioManager::_instance();
    if (audio->m_Bg) audio->m_Bg->unPause();
}

void CollectUIManager::Quit() {
    LevelMenu::ReleasePlayer();
    world().time().timeScale = 1;
    // Left from the pause panel, the menu's track must not stay paused.
    if (auto* audio = AudioManager::_instance(); audio->m_Bg) audio->m_Bg->unPause();
    Save::_instance()->SaveBackState();
    LevelManager::_instance()->ReturnMainLevel();
}

void CollectUIManager::ButtonDown(const std::string& type) {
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
