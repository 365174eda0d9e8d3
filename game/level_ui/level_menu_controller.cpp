/*
 * Runs the part of a level menu that help and collect levels have in common. bind connects the
 * buttons and the level's init hook; Init then finds the canvas parts and fills the caption. Each
 * frame tick sends the back key to the step that fits the state, Main, Pause or Help, and the step
 * moves the state on. The derived class supplies that state and the button handling through
 * self().
 */
#include "game/level_ui/level_menu_controller.h"
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level_ui/button_id.h"
#include "game/level_ui/collect_ui_manager.h"
#include "game/level_ui/help_tip_manager.h"
#include "game/level_ui/help_ui_manager.h"
#include "game/level_ui/level_menu.h"
#include "game/level_ui/resume_grace.h"
#include "game/shell/level_manager.h"
#include "game/shell/utility.h"

namespace game {

template <class Self> void LevelMenuController<Self>::describeParts(eng::TypeBuilder<Self>& t) {
    t.field("pausePanel", &Self::pausePanel)
        .field("pausePanelCanvasGroup", &Self::pausePanelCanvasGroup)
        .field("pauseButton", &Self::pauseButton)
        .field("chapterText", &Self::chapterText)
        .field("chapterTitleText", &Self::chapterTitleText)
        .field("levelName", &Self::levelName)
        .field("state", &Self::state)
        .field("frozenTime", &Self::frozenTime)
        .method("Init", &Self::Init)
        .method("Pause", &Self::Pause)
        .method("Resume", &Self::Resume);
}

template <class Self> void LevelMenuController<Self>::bind(std::function<void()>& initSlot) {
    this->claimInstance();
    ResumeGrace::Hook();
    // A help level turns the collect controller of its canvas off; only the live one answers.
    ButtonId::Bind(object(), *this, [this](const std::string& id) {
        if (activeAndEnabled()) self().ButtonDown(id);
    });
    // The slot captures no controller and asks for the current one when called, so it does nothing
    // once none is left. Binding another controller of the same type simply replaces it.
    initSlot = [] {
        if (Self* m = Self::_instance()) m->Init();
    };
}

// The order matters: InitUI finds the caption labels that InitLan then writes to.
template <class Self> void LevelMenuController<Self>::Init() {
    self().InitUI();
    InitLan();
}

template <class Self> void LevelMenuController<Self>::initParts() {
    LevelMenu::Parts parts = LevelMenu::InitParts(object(), pausePanel.get());
    pausePanelCanvasGroup = parts.pausePanelCanvasGroup;
    pauseButton = parts.pauseButton;
    chapterText = parts.chapterText;
    chapterTitleText = parts.chapterTitleText;
}

// Keeps a copy of the level's name, which the caption uses now and on a later language change
// through SetChapterLan.
template <class Self> void LevelMenuController<Self>::InitLan() {
    levelName = LevelManager::_instance()->levelName;
    SetChapterLan();
}

template <class Self> void LevelMenuController<Self>::SetChapterLan() {
    LevelMenu::SetChapterLan(chapterText.get(), chapterTitleText.get(), levelName);
}

// Once the level is won or lost the pause button goes and the back key can no longer open the
// pause panel; it can still close a tip.
template <class Self> void LevelMenuController<Self>::tick() {
    GameManager* referee = GameManager::_instance();
    if (referee && (referee->isWin || referee->isOver)) {
        if (pauseButton) pauseButton->setActive(false);
        ListenEscHelp();
    } else {
        ListenESC();
    }
}

template <class Self> void LevelMenuController<Self>::ListenESC() {
    using State = typename Self::UIState;
    GameManager* referee = GameManager::_instance();
    // A tip takes over from whatever state the menu was in, so the back key deals with the tip
    // first.
    if (referee && referee->showHelpTip) self().state = State::Help;
    // Counts frames rather than game time, so the guard also runs out while the time scale is 0. A
    // release that comes too early is dropped, not kept for later.
    frozenTime += LevelMenu::kGuardStep;
    if (frozenTime <= LevelMenu::kGuardLimit || !world().input().backReleased()) return;
    if (self().state == State::Help)
        Esc_Help();
    else if (self().state == State::Pause)
        Esc_Pause();
    else if (self().state == State::Main)
        Esc_Main();
    // Reset after each release that passes the guard, even in a state with no step of its own,
    // such as Finish.
    frozenTime = 0;
}

// Has no guard: the first release with a tip open closes it.
template <class Self> void LevelMenuController<Self>::ListenEscHelp() {
    using State = typename Self::UIState;
    GameManager* referee = GameManager::_instance();
    if (referee && referee->showHelpTip) self().state = State::Help;
    if (world().input().backReleased() && self().state == State::Help) Esc_Help();
}

// State becomes Pause here and not in showPause, so a caller that uses showPause alone leaves the
// state as it was.
template <class Self> void LevelMenuController<Self>::Esc_Main() {
    LevelMenu::ClickAndHoldMusic(true);
    showPause();
    self().state = Self::UIState::Pause;
}

template <class Self> void LevelMenuController<Self>::Esc_Pause() {
    LevelMenu::ClickAndHoldMusic(false);
    hidePause();
    self().state = Self::UIState::Main;
}

// The flag must fall along with the state; left up, it would put the menu back into Help on the
// next frame.
template <class Self> void LevelMenuController<Self>::Esc_Help() {
    HelpTipManager::_instance()->CloseTip(HelpTipManager::_instance()->curTipState);
    if (GameManager* referee = GameManager::_instance()) referee->showHelpTip = false;
    self().state = Self::UIState::Main;
}

template <class Self> void LevelMenuController<Self>::showPause() {
    Utility::ShowCanvas(pausePanelCanvasGroup.get(), 0);
    world().time().timeScale = 0;
}

// Time is handed to ResumeGrace instead of being set to 1, so leaving the pause takes the same
// eased way back as closing a tip. That happens even when there is no panel to hide.
template <class Self> void LevelMenuController<Self>::hidePause() {
    if (pausePanelCanvasGroup) {
        pausePanelCanvasGroup->interactable = false;
        pausePanelCanvasGroup->object().setActive(false);
    }
    ResumeGrace::Resume();
}

// The member bodies live in this source file, so they exist for just the types named here. A new
// controller type needs its own line, or its calls will not link.
template class LevelMenuController<CollectUIManager>;
template class LevelMenuController<HelpUIManager>;

} // namespace game
