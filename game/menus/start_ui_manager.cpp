#include "game/menus/start_ui_manager.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/menus/menu_support.h"
#include "game/menus/page_view.h"
#include "game/menus/select_screen_hooks.h"
#include "game/menus/text_show.h"
#include "game/shell/main_container.h"
#include "game/shell/utility.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"
#include <map>

namespace game {

namespace {
using Op = void (StartUIManager::*)(const std::string&);
const std::map<std::string, Op, std::less<>>& operations() {
    static const std::map<std::string, Op, std::less<>> ops = {
        {"TapToStart", &StartUIManager::TapToStart},
        {"EnsureButtonDown", &StartUIManager::EnsureButtonDown},
        {"SettingsButtonDown", &StartUIManager::SettingsButtonDown},
        {"ChangeLanButtonDown", &StartUIManager::ChangeLanButtonDown},
        {"BigPlanetsButtonDown", &StartUIManager::BigPlanetsButtonDown},
        {"SmallPlanetsButtonDown", &StartUIManager::SmallPlanetsButtonDown},
        {"Level0ButtonDown", &StartUIManager::Level0ButtonDown},
        {"ReadButtonDown", &StartUIManager::ReadButtonDown},
    };
    return ops;
}

template <class T> T* below(eng::Object* o, const char* path) {
    eng::Object* found = o ? o->find(path) : nullptr;
    return found ? found->get<T>() : nullptr;
}

eng::Object* objectBelow(eng::Object* o, const char* path) {
    return o ? o->find(path) : nullptr;
}

void setLabel(eng::Text* label, const char* key) {
    if (!label) return;
    label->text = DicStringMgr::getText(key);
    label->font = FontManager::_instance()->curFont;
}

void setFont(eng::Text* label) {
    if (label) label->font = FontManager::_instance()->curFont;
}

void setActive(eng::Object* o, bool on) {
    if (o) o->setActive(on);
}

float localHeight(eng::Object* o) {
    auto* rect = o ? o->get<eng::RectTransform>() : nullptr;
    return rect ? rect->size().y : 0;
}

float authoredHeight(eng::Object* o) {
    auto* rect = o ? o->get<eng::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition.y : 0;
}
} // namespace

void StartUIManager::describe(eng::TypeBuilder<StartUIManager>& t) {
    t.field("scienceTexts", &StartUIManager::scienceTexts)
        .method("SetSelectState", &StartUIManager::SetSelectState)
        .method("ImmediatelyShowSelectUI", &StartUIManager::ImmediatelyShowSelectUI)
        .method("DisableSelectCanvas", &StartUIManager::DisableSelectCanvas)
        .method("EnableSelectCanvas", &StartUIManager::EnableSelectCanvas)
        .method("InitText", &StartUIManager::InitText);
}

bool StartUIManager::Call(const std::string& operation, const std::string& choice) {
    auto it = operations().find(operation);
    if (it == operations().end()) return false;
    (this->*(it->second))(choice);
    return true;
}

void StartUIManager::onCreated() {
    claimInstance();
    findObjects();
    // The diary and the closing scene reach the select screen through whichever menu is live.
    SelectScreenHooks::DisableSelectCanvas = [] {
        if (StartUIManager* ui = _instance()) ui->DisableSelectCanvas();
    };
    SelectScreenHooks::EnableSelectCanvas = [] {
        if (StartUIManager* ui = _instance()) ui->EnableSelectCanvas();
    };
    SelectScreenHooks::ImmediatelyShowSelectUI = [] {
        if (StartUIManager* ui = _instance()) ui->ImmediatelyShowSelectUI();
    };
}

void StartUIManager::findObjects() {
    eng::Object* root = &object();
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
    findSelectionObjects();
    findSettingsObjects();
    startAnimPanel = root->find("StartAnimPanel");
    skipText = below<eng::Text>(startAnimPanel.get(), "btnJump/Text");
    ensurePanel = root->find("EnsurePanel");
    if (ensurePanel) ensureCanvas = ensurePanel->add<eng::CanvasGroup>();
    ensureText = below<eng::Text>(ensurePanel.get(), "ensureText");
    yesText = below<eng::Text>(ensurePanel.get(), "btn_yes/yesText");
    noText = below<eng::Text>(ensurePanel.get(), "btn_no/noText");
    storyPanel = root->find("StoryPanel");
    storyCanvas = storyPanel ? storyPanel->get<eng::CanvasGroup>() : nullptr;
    titleImageY = authoredHeight(titleTextImage.get());
    titlePlanetY = authoredHeight(titlePlanet.get());
    tapTextY = tapText ? authoredHeight(&tapText->object()) : 0;
    initBigPlanetPanel();
}

// Runs when the menu object is activated, and once more before its first frame.
void StartUIManager::onEnabled() {
    InitStatus();
}

void StartUIManager::onStarted() {
    InitStatus();
}

void StartUIManager::InitStatus() {
    InitNoBarrier();
    InitTitlePanelStatus();
    InitBigPlanetStatus();
    InitSettingsStatus();
    InitText();
    Utility::DisableCanvas(SelectCanvas.get());
    Utility::DisableCanvas(level0Canvas.get());
    Utility::DisableCanvas(smallPlanetCanvas.get());
    Utility::DisableCanvas(storyCanvas.get());
    Utility::DisableCanvas(ensureCanvas.get());
}

void StartUIManager::InitTitlePanelStatus() {
    Utility::ShowCanvas(titleCanvas.get(), 1);
    setActive(startAnimPanel.get(), false);
    eng::Preferences& prefs = world().prefs();
    if (prefs.hasKey("BackState"))
        startSequence(ShowSelectWait());
    else
        SetStartState();
    prefs.deleteKey("BackState");
}

void StartUIManager::SetStartState() {
    Utility::DisableCanvas(SelectCanvas.get());
    if (tapButton) tapButton->object().setActive(true);
}

eng::Task StartUIManager::ShowSelectWait() {
    // A menu brought back late in a frame (the closing scene ends on the tweener) before its
    // first frame still owes its first-frame start-up, which would put the title back after us.
    if (!started()) co_await eng::until([this] { return started(); });
    co_await eng::endOfFrame();
    // The planet goes where the tap would have slid it, so the select screen looks the same
    // either way.
    slideTitle(0);
    setActive(titleTextImage.get(), false);
    if (tapText) tapText->object().setActive(false);
    if (tapButton) tapButton->object().setActive(false);
    Utility::ShowCanvas(SelectCanvas.get(), 1);
    InitSelectScroll();
}

void StartUIManager::SetSelectState() {
    startSequence(ShowSelectWait());
}

void StartUIManager::TapToStart(const std::string& name) {
    if (name != "Start") return;
    Click();
    eng::Preferences& prefs = world().prefs();
    if (prefs.hasKey("saveLevel")) prefs.setInt("isFirstIn", 0);
    if (!prefs.hasKey("isFirstIn") || prefs.getInt("isFirstIn") != 0) PlayStartAnim();
    ShowSelectUI();
    state = UIState::Main;
}

// The title image rises to three times its height, the planet sinks by half its own height and
// the tap text by three of its own; measured from where they were authored, so a second slide
// leaves them where the first one did.
void StartUIManager::slideTitle(float scale) {
    auto& tw = world().tweens();
    if (titleTextImage) tw.localMoveY(titleTextImage.get(), titleImageY * 3, 2 * scale);
    if (titlePlanet)
        tw.localMoveY(titlePlanet.get(), titlePlanetY - localHeight(titlePlanet.get()) / 2,
                      1 * scale);
    if (tapText) {
        eng::Object* t = &tapText->object();
        tw.localMoveY(t, tapTextY - 3 * localHeight(t), 2 * scale);
    }
}

void StartUIManager::ShowSelectUI() {
    slideTitle(1);
    if (tapButton) tapButton->object().setActive(false);
    setActive(selectPanel.get(), true);
    Utility::ShowCanvas(SelectCanvas.get(), 1);
    InitSelectScroll();
}

void StartUIManager::ImmediatelyShowSelectUI() {
    slideTitle(0);
    if (tapButton) tapButton->object().setActive(false);
    setActive(selectPanel.get(), true);
    InitSelectScroll();
    Utility::ShowCanvas(SelectCanvas.get(), 1);
}

void StartUIManager::PlayStartAnim() {
    setActive(startAnimPanel.get(), true);
}

void StartUIManager::DisableSelectCanvas() {
    if (!SelectCanvas) return;
    SelectCanvas->interactable = false;
    SelectCanvas->blocksRaycasts = false;
}

void StartUIManager::EnableSelectCanvas() {
    if (!SelectCanvas) return;
    SelectCanvas->interactable = true;
    SelectCanvas->blocksRaycasts = true;
}

void StartUIManager::InitText() {
    FontManager::_instance()->SetCurFont();
    setLabel(tapText.get(), MainContainer::tapStartText);
    setLabel(level0PanelStartText.get(), MainContainer::smallStartText);
    setFont(level0StoryText.get());
    for (auto& label : scienceTexts) {
        if (!label) continue;
        // "science-<chapter>-<number>"
        const std::string& name = label->object().name;
        auto first = name.find('-');
        auto second = first == std::string::npos ? first : name.find('-', first + 1);
        if (second == std::string::npos) continue;
        label->text = DicStringMgr::getText(MainContainer::SciencePrefix +
                                            name.substr(first + 1, second - first - 1) + "_" +
                                            name.substr(second + 1));
        setFont(label.get());
        label->fontSize = 50;
        label->lineSpacing = 1.2f;
    }
    setLabel(smallPanelStartText.get(), MainContainer::smallStartText);
    setFont(quitText.get());
    setFont(soundText.get());
    setFont(musicText.get());
    setLabel(musicText.get(), MainContainer::musicText);
    setLabel(soundText.get(), MainContainer::soundText);
    setLabel(quitText.get(), MainContainer::quitText);
    setFont(smallPanelStartText.get());
    setFont(bigPanelStartText.get());
    setLabel(nameText.get(), MainContainer::nameText);
    if (skipText)
        setLabel(skipText.get(), MainContainer::skipText);
    else
        world().log().line("skipText为空");
    setLabel(ensureText.get(), MainContainer::ensureText);
    setLabel(yesText.get(), MainContainer::yesText);
    setLabel(noText.get(), MainContainer::noText);
    CallByName("HelpTipManager", "SetTextLan");
    refreshLabels();
}

void StartUIManager::tick() {
    if (optionPanel && optionPanel->activeInScene()) ListenAudioOption();
    ListenESC();
}

void StartUIManager::ListenESC() {
    frozenTime += 0.016666668f;
    if (!(frozenTime > MainContainer::frozenTimer) || !world().input().backReleased()) return;
    switch (state) {
    case UIState::Main:
        Esc_Main();
        break;
    case UIState::Dairy:
        Esc_Dairy();
        break;
    case UIState::Setting:
        Esc_Setting();
        break;
    case UIState::BigPlanet:
        Esc_BigPlanet();
        break;
    case UIState::SmallPlanet:
        Esc_SmallPlanet();
        break;
    case UIState::Level0Planet:
        Esc_Level0Planet();
        break;
    case UIState::Ensure:
        Esc_Ensure();
        break;
    }
    frozenTime = 0;
}

void StartUIManager::Esc_Main() {
    Click();
    Utility::ShowCanvas(ensureCanvas.get(), 0);
    state = UIState::Ensure;
    world().time().timeScale = 0;
}

void StartUIManager::EnsureButtonDown(const std::string& type) {
    if (type == "yes") {
        world().requestQuit();
        world().log().line("游戏退出了");
    } else if (type == "no") {
        Esc_Ensure();
    }
}

void StartUIManager::Esc_Ensure() {
    Click();
    Utility::DisableCanvas(ensureCanvas.get());
    state = UIState::Main;
    world().time().timeScale = 1;
}

void StartUIManager::Esc_Dairy() {
    Click();
    CallByName("DairyManager", "DisableDairy");
    EnableSelectCanvas();
    state = UIState::Main;
}

void StartUIManager::ReadButtonDown(const std::string& type) {
    eng::Object* list = selectPanel ? selectPanel->find("ReadPanel") : nullptr;
    auto* group = list ? list->get<eng::CanvasGroup>() : nullptr;
    auto* settings =
        selectPanel ? below<eng::Button>(selectPanel.get(), "SettingsButton") : nullptr;
    if (type == "open") {
        Click();
        Utility::ShowCanvas(group, 0.5f);
        if (settings) settings->interactable = false;
        // Texts of chapters not reached yet stay closed.
        auto open = OpenProgress();
        for (TextShow* t :
             list ? list->getAllInChildren<TextShow>(true) : std::vector<TextShow*>{}) {
            auto chapter = NumberAfterDash(t->object().name);
            bool reached = chapter && (*chapter == 0 || (open && *chapter <= open->chapter));
            if (auto* button = t->object().get<eng::Button>()) button->interactable = reached;
            // The chapter's planet shows as a silhouette until it is reached, as on the select
            // screen.
            eng::Object* thumb =
                chapter ? t->object().parent()->find("thumb-" + std::to_string(*chapter)) : nullptr;
            if (auto* image = thumb ? thumb->get<eng::Image>() : nullptr)
                image->color = reached ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 1};
        }
    } else if (type == "close") {
        Click();
        Utility::DisableCanvas(group);
        if (settings) settings->interactable = true;
    }
}

} // namespace game
