/*
 * Joins the title, selection and settings panels into one menu component. Button presses enter
 * through Call, which finds the panel method by name, and tick polls the volume sliders and the
 * back key. The panels write the shared state, and ListenESC reads it to decide which screen to
 * leave. onCreated finds the objects before InitStatus uses them; InitStatus runs on each
 * activation and again before the first frame, so its steps have to bear repeating.
 */
#include "game/menus/start_ui_manager.h"
#include "engine/assets/fields.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/menus/menu_support.h"
#include "game/menus/page_view.h"
#include "game/menus/select_screen_hooks.h"
#include "game/shell/level_manager.h"
#include "game/shell/main_container.h"
#include "game/shell/utility.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/dic_text.h"
#include "game/text_audio/font_manager.h"
#include <functional>
#include <map>

namespace game {

namespace {
// Sets text and font together, since a change of language can change both.
void setLabel(eng::Text* label, const char* key) {
    if (!label) return;
    label->text = DicStringMgr::getText(key);
    label->font = FontManager::_instance()->curFont;
}

void setFont(eng::Text* label) {
    if (label) label->font = FontManager::_instance()->curFont;
}

using Op = std::function<void(StartUIManager&, const std::string&)>;
// One table, built on first use, serves whichever menu is passed in, because the entries capture
// nothing.
const std::map<std::string, Op, std::less<>>& operations() {
    using M = StartUIManager;
    using S = const std::string&;
    static const std::map<std::string, Op, std::less<>> ops = {
        {"TapToStart", [](M& m, S c) { m.title.TapToStart(c); }},
        {"EnsureButtonDown", [](M& m, S c) { m.title.EnsureButtonDown(c); }},
        {"SettingsButtonDown", [](M& m, S c) { m.settings.SettingsButtonDown(c); }},
        {"ChangeLanButtonDown", [](M& m, S c) { m.settings.ChangeLanButtonDown(c); }},
        {"BigPlanetsButtonDown", [](M& m, S c) { m.selection.BigPlanetsButtonDown(c); }},
        {"SmallPlanetsButtonDown", [](M& m, S c) { m.selection.SmallPlanetsButtonDown(c); }},
        {"Level0ButtonDown", [](M& m, S c) { m.selection.Level0ButtonDown(c); }},
        {"ReadButtonDown", [](M& m, S c) { m.title.ReadButtonDown(c); }},
    };
    return ops;
}
} // namespace

// The strings are registered separately from the C++ names. Renaming a method leaves its string as
// it was, and code that looks it up by string depends on that.
void StartUIManager::describe(eng::TypeBuilder<StartUIManager>& t) {
    t.field("scienceTexts", &StartUIManager::scienceTexts)
        .method("SetSelectState", &StartUIManager::SetSelectState)
        .method("ImmediatelyShowSelectUI", &StartUIManager::ImmediatelyShowSelectUI)
        .method("DisableSelectCanvas", &StartUIManager::DisableSelectCanvas)
        .method("EnableSelectCanvas", &StartUIManager::EnableSelectCanvas)
        .method("InitText", &StartUIManager::InitText);
}

// False means an unknown operation. An unknown choice still returns true, because the panel method
// has been called and judges the choice itself.
bool StartUIManager::Call(const std::string& operation, const std::string& choice) {
    auto it = operations().find(operation);
    if (it == operations().end()) return false;
    it->second(*this, choice);
    return true;
}

// The instance is claimed before the hooks are set, as they reach the menu through _instance().
// The objects are found before menuShows is filled, as it takes title.selectPanel.
void StartUIManager::onCreated() {
    claimInstance();
    findObjects();
    // The diary and the closing scene reach the select screen through whichever menu is live.
    SelectScreenHooks::DisableSelectCanvas = [] {
        // Looked up at each call instead of capturing this, so the hook holds no pointer to a menu
        // that may be gone by then.
        if (StartUIManager* ui = _instance()) ui->DisableSelectCanvas();
    };
    SelectScreenHooks::EnableSelectCanvas = [] {
        if (StartUIManager* ui = _instance()) ui->EnableSelectCanvas();
    };
    SelectScreenHooks::ImmediatelyShowSelectUI = [] {
        if (StartUIManager* ui = _instance()) ui->ImmediatelyShowSelectUI();
    };
    // A level returns to the select screen over the menu's background.
    if (LevelManager* levels = LevelManager::_instance())
        levels->menuShows = {object().find("Background"), title.selectPanel};
}

void StartUIManager::findObjects() {
    title.findObjects();
    selection.findObjects();
    settings.findObjects();
    // Comes after selection.findObjects, so the panel's objects have been looked up by then.
    selection.initBigPlanetPanel();
}

// Runs when the menu object is activated, and once more before its first frame.
void StartUIManager::onEnabled() {
    InitStatus();
}

void StartUIManager::onStarted() {
    InitStatus();
}

// The barrier flag is read first, so the panels are set up with the stored value. The canvases are
// disabled last, after the set-up of the panels.
void StartUIManager::InitStatus() {
    settings.InitNoBarrier();
    title.InitTitlePanelStatus();
    selection.InitBigPlanetStatus();
    settings.InitSettingsStatus();
    InitText();
    Utility::DisableCanvas(title.SelectCanvas.get());
    Utility::DisableCanvas(selection.level0Canvas.get());
    Utility::DisableCanvas(selection.smallPlanetCanvas.get());
    Utility::DisableCanvas(title.storyCanvas.get());
    Utility::DisableCanvas(title.ensureCanvas.get());
}

void StartUIManager::InitText() {
    // The font is chosen first, because setLabel and setFont below copy curFont as it is at that
    // moment.
    FontManager::_instance()->SetCurFont();
    setLabel(title.tapText.get(), MainContainer::tapStartText);
    setLabel(selection.level0PanelStartText.get(), MainContainer::smallStartText);
    setFont(selection.level0StoryText.get());
    for (auto& label : scienceTexts) {
        if (!label) continue;
        // "science-<chapter>-<number>"
        const std::string& name = label->object().name;
        // For "science-2-13" the dashes are at 7 and 9, which gives chapter "2" and number "13",
        // and so the key SciencePrefix followed by "2_13".
        auto first = name.find('-');
        auto second = first == std::string::npos ? first : name.find('-', first + 1);
        // A name with fewer than two dashes leaves the label with the text, font and size it has.
        if (second == std::string::npos) continue;
        label->text = DicStringMgr::getText(MainContainer::SciencePrefix +
                                            name.substr(first + 1, second - first - 1) + "_" +
                                            name.substr(second + 1));
        setFont(label.get());
        label->fontSize = 50;
        label->lineSpacing = 1.2f;
    }
    setLabel(selection.smallPanelStartText.get(), MainContainer::smallStartText);
    setFont(settings.quitText.get());
    setFont(settings.soundText.get());
    setFont(settings.musicText.get());
    setLabel(settings.musicText.get(), MainContainer::musicText);
    setLabel(settings.soundText.get(), MainContainer::soundText);
    setLabel(settings.quitText.get(), MainContainer::quitText);
    setFont(selection.smallPanelStartText.get());
    // Only the font is set for this label; its wording is not touched here.
    setFont(selection.bigPanelStartText.get());
    setLabel(settings.nameText.get(), MainContainer::nameText);
    if (title.skipText)
        setLabel(title.skipText.get(), MainContainer::skipText);
    else
        world().log().line("skipText为空");
    setLabel(title.ensureText.get(), MainContainer::ensureText);
    setLabel(title.yesText.get(), MainContainer::yesText);
    setLabel(title.noText.get(), MainContainer::noText);
    CallByName("HelpTipManager", "SetTextLan");
    refreshLabels();
}

// Labels that carry their own key, and the page names, follow a change of language at once.
void StartUIManager::refreshLabels() {
    for (DicText* label : object().getAllInChildren<DicText>(true))
        label->Refresh();
    // currentPageIndex counts from 0 and SetPageName from 1, so index 2 asks for name 3. A view
    // with a negative index is skipped.
    for (PageView* view : {title.selectScroll.get(), selection.bigPlanetScroll.get()})
        if (view && view->currentPageIndex >= 0) view->SetPageName(view->currentPageIndex + 1);
}

void StartUIManager::tick() {
    // The sliders are read only while their page is on show. On a hidden page they may hold old
    // positions, which would overwrite the volumes.
    if (settings.optionPanel && settings.optionPanel->activeInScene()) settings.ListenAudioOption();
    ListenESC();
}

void StartUIManager::ListenESC() {
    // Adds a fixed step per tick, whatever the time scale, so the count goes on while the quit
    // prompt has stopped time. A limit of 0.24, for example, is passed on the 15th tick, as 14
    // steps make about 0.233.
    frozenTime += 0.016666668f;
    // A release that comes before the limit is dropped and not kept for later, so one press cannot
    // close two screens in quick succession.
    if (!(frozenTime > MainContainer::frozenTimer) || !world().input().backReleased()) return;
    // Each state names the screen that the back key leaves. A new state needs a case here, or the
    // press does nothing but restart the count.
    switch (state) {
    case UIState::Main:
        title.Esc_Main();
        break;
    case UIState::Dairy:
        title.Esc_Dairy();
        break;
    case UIState::Setting:
        settings.Esc_Setting();
        break;
    case UIState::BigPlanet:
        selection.Esc_BigPlanet();
        break;
    case UIState::SmallPlanet:
        selection.Esc_SmallPlanet();
        break;
    case UIState::Level0Planet:
        selection.Esc_Level0Planet();
        break;
    case UIState::Ensure:
        title.Esc_Ensure();
        break;
    }
    // Restarts the wait after a press that got through; presses that came too early do not
    // lengthen it.
    frozenTime = 0;
}

} // namespace game
