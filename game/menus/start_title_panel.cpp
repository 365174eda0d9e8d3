/*
 * Moves the menu from the title to the select screen and runs the opening, the reading list and
 * the quit prompt around it. InitTitlePanelStatus chooses the starting screen from the "BackState"
 * preference: a tap leads through TapToStart to ShowSelectUI, while a return leads through the
 * ShowSelectWait sequence. findObjects has to come first, because it also records the authored
 * positions that slideTitle measures from. The methods keep the menu's state in step with the
 * screen, since the back key is routed by it.
 */
#include "game/menus/start_title_panel.h"
#include "engine/anim/tweener.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/menus/menu_support.h"
#include "game/menus/page_view.h"
#include "game/menus/start_ui_manager.h"
#include "game/menus/text_show.h"
#include "game/shell/draw_ahead.h"
#include "game/shell/utility.h"

namespace game {

namespace {
// Passes a null parent through, so lookups can be chained under a panel the scene lacks.
eng::Object* objectBelow(eng::Object* o, const char* path) {
    return o ? o->find(path) : nullptr;
}

// Zero without an object or a rect, which makes the offsets in slideTitle vanish.
float localHeight(eng::Object* o) {
    auto* rect = o ? o->get<eng::RectTransform>() : nullptr;
    return rect ? rect->size().y : 0;
}

// This is the anchored y position, not a size. It equals the authored value only as long as
// nothing has moved the object, so findObjects reads it once and keeps it.
float authoredHeight(eng::Object* o) {
    auto* rect = o ? o->get<eng::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition.y : 0;
}
} // namespace

void StartTitlePanel::findObjects() {
    eng::Object* root = &menu_.object();
    titlePanel = root->find("TitlePanel");
    titleCanvas = titlePanel ? titlePanel->get<eng::CanvasGroup>() : nullptr;
    titleTextImage = objectBelow(titlePanel.get(), "title");
    titlePlanet = objectBelow(titlePanel.get(), "planet");
    tapText = below<eng::Text>(titlePlanet.get(), "TapText");
    tapButton = below<eng::Button>(titlePanel.get(), "TapToStartButton");
    selectPanel = root->find("SelectPanel");
    SelectCanvas = selectPanel ? selectPanel->get<eng::CanvasGroup>() : nullptr;
    if (auto* o = objectBelow(selectPanel.get(), "SelectScorllView"))
        selectScroll = o->get<PageView>();
    startAnimPanel = root->find("StartAnimPanel");
    skipText = below<eng::Text>(startAnimPanel.get(), "btnJump/Text");
    ensurePanel = root->find("EnsurePanel");
    // The prompt's canvas group is added by code and not looked up like the other panels' groups.
    if (ensurePanel) ensureCanvas = ensurePanel->add<eng::CanvasGroup>();
    ensureText = below<eng::Text>(ensurePanel.get(), "ensureText");
    yesText = below<eng::Text>(ensurePanel.get(), "btn_yes/yesText");
    noText = below<eng::Text>(ensurePanel.get(), "btn_no/noText");
    storyPanel = root->find("StoryPanel");
    storyCanvas = storyPanel ? storyPanel->get<eng::CanvasGroup>() : nullptr;
    titleImageY = authoredHeight(titleTextImage.get());
    titlePlanetY = authoredHeight(titlePlanet.get());
    tapTextY = tapText ? authoredHeight(&tapText->object()) : 0;
}

void StartTitlePanel::InitTitlePanelStatus() {
    Utility::ShowCanvas(titleCanvas.get(), 1);
    setActive(startAnimPanel.get(), false);
    eng::Preferences& prefs = menu_.world().prefs();
    // The presence of the key decides; its value is not read.
    if (prefs.hasKey("BackState"))
        menu_.startSequence(ShowSelectWait());
    else
        SetStartState();
    // The key is used up at once. The menu sets its status again before its first frame, and that
    // second run no longer finds the key and goes to SetStartState.
    prefs.deleteKey("BackState");
}

void StartTitlePanel::SetStartState() {
    Utility::DisableCanvas(SelectCanvas.get());
    if (tapButton) tapButton->object().setActive(true);
    // A tap shows the select screen, and on a first start the opening over it.
    eng::World& world = menu_.world();
    if (selectPanel) DrawAheadOf(world, *selectPanel);
    eng::Preferences& prefs = world.prefs();
    // A stored level rules out a first start. Without one, a missing or nonzero "isFirstIn" means
    // first, so only a stored 0 says otherwise. TapToStart comes to the same answer when it
    // decides whether to play the opening.
    bool first = !prefs.hasKey("saveLevel") &&
                 (!prefs.hasKey("isFirstIn") || prefs.getInt("isFirstIn") != 0);
    if (first && startAnimPanel) DrawAheadOf(world, *startAnimPanel);
}

eng::Task StartTitlePanel::ShowSelectWait() {
    // A menu brought back late in a frame (the closing scene ends on the tweener) before its
    // first frame still owes its first-frame start-up, which would put the title back after us.
    if (!menu_.started()) co_await eng::until([this] { return menu_.started(); });
    // The sequence is started in the middle of InitStatus, which disables SelectCanvas near its
    // end. Showing the canvas before that has finished would be undone.
    co_await eng::endOfFrame();
    // The planet goes where the tap would have slid it, so the select screen looks the same
    // either way.
    slideTitle(0);
    setActive(titleTextImage.get(), false);
    if (tapText) tapText->object().setActive(false);
    if (tapButton) tapButton->object().setActive(false);
    Utility::ShowCanvas(SelectCanvas.get(), 1);
    menu_.selection.InitSelectScroll();
}

// Returns before the screen has changed, because the sequence waits at least for the end of the
// frame.
void StartTitlePanel::SetSelectState() {
    menu_.startSequence(ShowSelectWait());
}

void StartTitlePanel::TapToStart(const std::string& name) {
    if (name != "Start") return;
    Click();
    eng::Preferences& prefs = menu_.world().prefs();
    // A stored level means the player has been here before, so the flag is cleared and the opening
    // is skipped by the next line.
    if (prefs.hasKey("saveLevel")) prefs.setInt("isFirstIn", 0);
    if (!prefs.hasKey("isFirstIn") || prefs.getInt("isFirstIn") != 0) PlayStartAnim();
    ShowSelectUI();
    menu_.state = StartUIManager::UIState::Main;
}

// The title image rises to three times its height, the planet sinks by half its own height and
// the tap text by three of its own; measured from where they were authored, so a second slide
// leaves them where the first one did.
void StartTitlePanel::slideTitle(float scale) {
    // The scale stretches the durations and not the distances: 1 gives 2, 1 and 2, and 0 puts
    // everything in place without a visible slide. With an authored y of 200 the title goes to
    // 600; a planet at -100 and 400 high goes to -300; a tap text at -50 and 40 high goes to -170.
    auto& tw = menu_.world().tweens();
    if (titleTextImage) tw.localMoveY(titleTextImage.get(), titleImageY * 3, 2 * scale);
    if (titlePlanet)
        tw.localMoveY(titlePlanet.get(), titlePlanetY - localHeight(titlePlanet.get()) / 2,
                      1 * scale);
    if (tapText) {
        eng::Object* t = &tapText->object();
        tw.localMoveY(t, tapTextY - 3 * localHeight(t), 2 * scale);
    }
}

// The tap button is switched off here and comes back only through SetStartState.
void StartTitlePanel::ShowSelectUI() {
    slideTitle(1);
    if (tapButton) tapButton->object().setActive(false);
    setActive(selectPanel.get(), true);
    Utility::ShowCanvas(SelectCanvas.get(), 1);
    menu_.selection.InitSelectScroll();
}

// Ends where ShowSelectUI does, but with zero slide durations.
void StartTitlePanel::ImmediatelyShowSelectUI() {
    slideTitle(0);
    if (tapButton) tapButton->object().setActive(false);
    setActive(selectPanel.get(), true);
    menu_.selection.InitSelectScroll();
    Utility::ShowCanvas(SelectCanvas.get(), 1);
}

void StartTitlePanel::PlayStartAnim() {
    setActive(startAnimPanel.get(), true);
}

// Takes input away from the select screen without touching its alpha, so it stays visible as it
// was. EnableSelectCanvas reverses it.
void StartTitlePanel::DisableSelectCanvas() {
    if (!SelectCanvas) return;
    SelectCanvas->interactable = false;
    SelectCanvas->blocksRaycasts = false;
}

void StartTitlePanel::EnableSelectCanvas() {
    if (!SelectCanvas) return;
    SelectCanvas->interactable = true;
    SelectCanvas->blocksRaycasts = true;
}

void StartTitlePanel::Esc_Main() {
    Click();
    Utility::ShowCanvas(ensureCanvas.get(), 0);
    menu_.state = StartUIManager::UIState::Ensure;
    // Time stands still while the prompt is up, and Esc_Ensure sets it going again. The back key
    // still counts, because ListenESC adds a fixed step and not scaled time.
    menu_.world().time().timeScale = 0;
}

void StartTitlePanel::EnsureButtonDown(const std::string& type) {
    if (type == "yes") {
        menu_.world().requestQuit();
        menu_.world().log().line("游戏退出了");
    } else if (type == "no") {
        // "no" and the back key share one way out, so canvas, state and time scale are restored
        // together.
        Esc_Ensure();
    }
}

void StartTitlePanel::Esc_Ensure() {
    Click();
    Utility::DisableCanvas(ensureCanvas.get());
    menu_.state = StartUIManager::UIState::Main;
    menu_.world().time().timeScale = 1;
}

// Reverses the "Dairy" branch of the settings: the select canvas takes input again and the state
// returns to Main.
void StartTitlePanel::Esc_Dairy() {
    Click();
    CallByName("DairyManager", "DisableDairy");
    EnableSelectCanvas();
    menu_.state = StartUIManager::UIState::Main;
}

void StartTitlePanel::ReadButtonDown(const std::string& type) {
    eng::Object* list = selectPanel ? selectPanel->find("ReadPanel") : nullptr;
    auto* group = list ? list->get<eng::CanvasGroup>() : nullptr;
    auto* settings =
        selectPanel ? below<eng::Button>(selectPanel.get(), "SettingsButton") : nullptr;
    if (type == "open") {
        Click();
        Utility::ShowCanvas(group, 0.5f);
        // The settings cannot be opened from under the list; "close" gives the button back.
        if (settings) settings->interactable = false;
        // Texts of chapters not reached yet stay closed.
        auto open = OpenProgress();
        for (TextShow* t :
             list ? list->getAllInChildren<TextShow>(true) : std::vector<TextShow*>{}) {
            auto chapter = NumberAfterDash(t->object().name);
            // With progress at chapter 2, chapters 0, 1 and 2 are open and 3 is closed. Without
            // progress only chapter 0 is open, and a name without a number stays closed.
            bool reached = chapter && (*chapter == 0 || (open && *chapter <= open->chapter));
            if (auto* button = t->object().get<eng::Button>()) button->interactable = reached;
            // The chapter's planet shows as a silhouette until it is reached, as on the select
            // screen.
            eng::Object* thumb =
                chapter ? t->object().parent()->find("thumb-" + std::to_string(*chapter)) : nullptr;
            if (auto* image = thumb ? thumb->get<eng::Image>() : nullptr)
                image->color = reached ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 1};
            // A closed text looks closed: a lock on its planet, its labels faint.
            if (eng::Object* lock = thumb ? thumb->find("lock") : nullptr)
                lock->setActive(!reached);
            // Only the alpha changes, so the label keeps its own colour.
            if (auto* label = below<eng::Text>(&t->object(), "Text"))
                label->color.a = reached ? 1.0f : 0.35f;
        }
    } else if (type == "close") {
        Click();
        Utility::DisableCanvas(group);
        if (settings) settings->interactable = true;
    }
}

} // namespace game
