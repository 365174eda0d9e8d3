/*
 * Drives a word level's interface: pausing, the story and win screens, the diary and the way to
 * the next chapter. Buttons bound at start send an id to ButtonDown, while tick reads the back key
 * and routes it by state, so state has to match the panel that is up. Pausing sets the time scale
 * to 0; closing the pause panel hands it to ResumeGrace, while restarting or quitting sets it to 1
 * directly.
 */
#include "game/level_ui/text_level_ui_manager.h"
#include "engine/anim/letter_animator.h"
#include "engine/anim/tween_animation.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"
#include "game/level_ui/level_menu.h"
#include "game/level_ui/play_final_anim.h"
#include "game/level_ui/resume_grace.h"
#include "game/level_ui/sort_manager.h"
#include "game/menus/dairy_manager.h"
#include "game/shell/draw_ahead.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "game/shell/main_container.h"
#include "game/shell/save.h"
#include "game/shell/utility.h"
#include "game/text_audio/audio_manager.h"

namespace game {

namespace {
// Added to frozenTime once a tick whatever the time scale is, so the wait between back presses
// does not depend on the game running.
constexpr float kFrameStep = 0.016666668f;

// The authored buttons of a word level's canvas and the id each one sends.
constexpr std::pair<const char*, const char*> kButtons[] = {
    {"PauseButton", "Pause"},
    {"PausePanel/bg/ResumeButton", "Resume"},
    {"PausePanel/bg/RestartButton", "Restart"},
    {"PausePanel/bg/QuitButton", "Quit"},
    {"B_GameWinPanel/newDairy", "newDairy"},
    {"B_GameWinPanel/NextButton", "Next"},
    {"B_GameWinPanel/RestartButton", "Restart"},
    {"B_GameWinPanel/QuitButton", "Quit"},
    {"B_GameWinPanel/ReturnButton", "Return"},
};

void pauseMusic(bool pause) {
    auto& bg = AudioManager::_instance()->m_Bg;
    if (!bg) return;
    if (pause)
        bg->pause();
    else
        bg->unPause();
}
} // namespace

void TextLevelUIManager::describe(eng::TypeBuilder<TextLevelUIManager>& t) {
    t.field("LevelsAmount", &TextLevelUIManager::LevelsAmount)
        .field("pausePanel", &TextLevelUIManager::pausePanel)
        .field("storyPanel", &TextLevelUIManager::storyPanel)
        .field("handImage", &TextLevelUIManager::handImage)
        .field("finalPlayable", &TextLevelUIManager::finalPlayable)
        .method("ShowStory", &TextLevelUIManager::ShowStory)
        .method("ShowWinPanel", &TextLevelUIManager::ShowWinPanel)
        .method("ToNext", &TextLevelUIManager::ToNext)
        .method("Pause", &TextLevelUIManager::Pause)
        .method("Resume", &TextLevelUIManager::Resume);
}

void TextLevelUIManager::onCreated() {
    claimInstance();
    // Taken from the root object's name as soon as the manager is created; ToNext later reads the
    // chapter out of it.
    LevelManager::_instance()->levelName = LevelNameOf(object().root()->name);
}

void TextLevelUIManager::onStarted() {
    eng::Object& self = object();
    pauseButton = self.find("PauseButton");
    if (eng::Object* win = self.find("B_GameWinPanel")) {
        gameWinCanvas = win->get<eng::CanvasGroup>();
        // Disabled before its object is switched on, so the win panel is active but stays out of
        // use until ShowStory or ShowWinPanel shows it.
        Utility::DisableCanvas(gameWinCanvas.get());
        win->setActive(true);
    }
    Utility::InitFadeObj(&self);
    // ResumeGrace reads this group to tell whether the level is still paused.
    if (pausePanel) pausePanelCanvasGroup = pausePanel->get<eng::CanvasGroup>();
    Utility::DisableCanvas(pausePanelCanvasGroup.get());

    timelineCanvas = self.find("timelineCanvas");
    if (storyPanel) {
        storyPanelCanvas = storyPanel->get<eng::CanvasGroup>();
        eng::Object* role = storyPanel->find("RoleImage");
        roleImage = role ? role->get<eng::Image>() : nullptr;
        if (roleImage)
            world().tweens().fade(roleImage.get(), 0, 0.1f);
        else
            world().log().line("LastPageButton不存在");
        if (storyPanelCanvas) storyPanelCanvas->alpha = 0;
        storyPanel->setActive(false);
    }
    // A group is added only where TextsGo has none, so an authored one keeps its settings.
    if (auto* sort = self.get<SortManager>();
        sort && sort->TextsGo && !sort->TextsGo->get<eng::CanvasGroup>())
        sort->TextsGo->add<eng::CanvasGroup>();

    newDairy = self.find("B_GameWinPanel/newDairy");
    redPoint = newDairy ? newDairy->find("red") : nullptr;
    if (newDairy) newDairy->setActive(true);
    // The red mark stays hidden until ShowStory turns it on, and pressing the diary button hides
    // it again.
    if (redPoint) redPoint->setActive(false);
    bindButtons();
}

void TextLevelUIManager::bindButtons() {
    for (auto [path, id] : kButtons) {
        eng::Object* o = object().find(path);
        auto* button = o ? o->get<eng::Button>() : nullptr;
        // A path that is not found, or has no button on it, is skipped, so a level can leave some
        // of them out.
        if (!button) continue;
        std::string type = id;
        button->onClick.addListener(this, [this, type] { ButtonDown(type); });
    }
}

void TextLevelUIManager::tick() {
    const eng::Input& input = world().input();
    // The first press anywhere retires the hand image: the fade and the delayed destroy both take
    // 3 seconds, and hasDestroy keeps later presses from starting them again.
    if (input.pointerDown() && !hasDestroy) {
        hasDestroy = true;
        if (handImage) {
            world().tweens().fade(handImage.get(), 0, 3);
            world().destroy(&handImage->object(), 3);
        }
    }
    frozenTime += kFrameStep;
    // A back release that comes too soon after the last handled one is dropped, not kept for
    // later.
    if (!input.backReleased() || frozenTime <= MainContainer::frozenTimer) return;
    switch (state) {
    case UIState::Dairy:
        Esc_Dairy();
        break;
    case UIState::Pause:
        Esc_Pause();
        break;
    case UIState::Main:
        Esc_Main();
        break;
    case UIState::Win:
        // Back does nothing once the level is won, and returning here leaves frozenTime counting
        // instead of resetting it.
        return;
    }
    frozenTime = 0;
}

// Serves both the back key and the pause button, so state changes the same way on either path.
// Pause and Resume leave state alone, and code that calls them directly has to keep it right.
void TextLevelUIManager::Esc_Main() {
    LevelMenu::ClickAndHoldMusic(true);
    Pause();
    state = UIState::Pause;
}

void TextLevelUIManager::Esc_Pause() {
    LevelMenu::ClickAndHoldMusic(false);
    Resume();
    state = UIState::Main;
}

void TextLevelUIManager::Resume() {
    if (pausePanelCanvasGroup) pausePanelCanvasGroup->interactable = false;
    if (pausePanel) pausePanel->setActive(false);
    // Must come after the panel is closed: ResumeGrace would otherwise find this very panel open
    // and keep time at 0.
    ResumeGrace::Resume();
}

void TextLevelUIManager::Pause() {
    Utility::ShowCanvas(pausePanelCanvasGroup.get(), 0);
    world().time().timeScale = 0;
}

void TextLevelUIManager::Esc_Dairy() {
    AudioManager::_instance()->PlayClick();
    if (DairyManager* dairy = DairyManager::_instance()) dairy->DisableDairy();
    // The diary is opened by a button on the win panel, so closing it goes back to Win and not to
    // Main.
    state = UIState::Win;
}

void TextLevelUIManager::ButtonDown(const std::string& type) {
    AudioManager* audio = AudioManager::_instance();
    LevelManager* levels = LevelManager::_instance();
    if (type == "Restart") {
        // Set straight to 1 without the gentle return, as this level is being left; the pause
        // panel that holds this button had stopped time.
        world().time().timeScale = 1;
        audio->PlayClick();
        pauseMusic(false);
        levels->RestartNormalLevel();
    } else if (type == "newDairy") {
        audio->PlayClick();
        if (DairyManager* dairy = DairyManager::_instance()) dairy->EnableDairy();
        state = UIState::Dairy;
        if (redPoint) redPoint->setActive(false);
    } else if (type == "Pause") {
        Esc_Main();
    } else if (type == "Resume") {
        Esc_Pause();
    } else if (type == "Quit") {
        world().time().timeScale = 1;
        audio->PlayClick();
        // Saved while this level is still the current one, before the call that leaves it.
        Save::_instance()->SaveBackState();
        levels->ReturnMainLevel();
    } else if (type == "Return") {
        audio->PlayClick();
        levels->FromEndToStart();
    } else if (type == "Next") {
        audio->PlayClick();
        ToNext();
    }
}

void TextLevelUIManager::ShowStory() {
    // With a timeline the win panel is not shown here; ShowWinPanel, registered by name, does
    // that. Without one the panel comes up at once. Both branches set Win, so the back key is also
    // ignored while the timeline plays.
    if (timelineCanvas) {
        if (auto* camera = world().findObjectOfType<eng::Camera>()) camera->switchEffectsOff();
        if (auto* player = timelineCanvas->get<eng::TimelinePlayer>()) player->play();
        if (pauseButton) pauseButton->setActive(false);
        state = UIState::Win;
    } else {
        state = UIState::Win;
        Utility::ShowCanvas(gameWinCanvas.get(), 1);
    }
    if (redPoint) redPoint->setActive(true);
}

void TextLevelUIManager::ShowWinPanel() {
    Utility::ShowCanvas(gameWinCanvas.get(), 1);
    // On the last chapter "Next" starts the closing scene: its first picture is a tap away.
    if (finalPlayable)
        for (auto* closing : object().getAllInChildren<PlayFinalAnim>(true))
            DrawAheadOf(world(), closing->object());
}

void TextLevelUIManager::ToNext() {
    AudioManager::_instance()->PlayClick();
    // The first press leaves the level (or starts the ending); later ones do nothing.
    if (hasNext) return;
    hasNext = true;
    auto parts = SplitName(LevelManager::_instance()->levelName);
    auto chapter = parts.size() > 1 ? ParseNumber(parts[1]) : std::nullopt;
    // In "Level_3_1" the second part is the chapter, so with LevelsAmount at 8 the next level is
    // "Level_4_1", and chapter 8 goes on to the ending below. A name without a readable chapter
    // number takes the ending path too.
    if (chapter && *chapter < LevelsAmount) {
        LevelManager* levels = LevelManager::_instance();
        std::string next = "Level_" + std::to_string(*chapter + 1) + "_1";
        // A chapter whose first level is missing leaves this one up, and "Next" may be tried
        // again.
        if (!levels->CanOpen(next)) {
            hasNext = false;
            return;
        }
        levels->OpenNormalLevel(next);
        return;
    }
    world().log().line("到第8了");
    // hasNext stays true from here on, so the ending is started at most once. A level without
    // finalPlayable simply stays on its win panel.
    if (finalPlayable) {
        world().log().line("播放了");
        finalPlayable->play();
    }
}

void TextLevelUIManager::FadeEffectText(eng::Object* go) {
    if (!go) return;
    // The letter animator is switched off before the tween starts, so the two do not both drive
    // the same text.
    if (auto* letters = go->get<eng::LetterAnimator>()) letters->setEnabled(false);
    if (auto* tween = go->get<eng::TweenAnimation>()) tween->play();
}

void TextLevelUIManager::DestroyLastText(eng::Object* go) {
    if (!go) return;
    FadeEffectText(go);
    // The object lives one more second so the tween can be seen; a longer tween is cut off then.
    world().destroy(go, 1);
}

} // namespace game
