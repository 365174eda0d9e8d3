/*
 * Shows the diary as a catalogue of opened entries and a book that pages through them.
 * EnableDairy() reads the saved progress into maxDairy, and the catalogue, the page buttons and
 * the paging limits all follow from that value. A catalogue button sends its list position to
 * DairyBtnDown(), which makes it currentDairy and fills the book through
 * SetDairyDateLanAndPlanets(); the page buttons move currentDairy by one and refill it. Entries
 * count from 0, with -1 for none, while the text keys count from 1.
 */
#include "game/menus/dairy_manager.h"
#include "engine/assets/fields.h"
#include "engine/io/preferences.h"
#include "engine/world/world.h"
#include "game/menus/select_screen_hooks.h"
#include "game/shell/draw_ahead.h"
#include "game/shell/level_name.h"
#include "game/shell/main_container.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game {

namespace {
constexpr int kLastPlanet = 8;

// The diary's own buttons and the id each one sends; the page buttons come from their fields.
constexpr std::pair<const char*, const char*> kButtons[] = {
    {"DairyPanel/CloseButton", "close"},
    {"DairyPanel/Book/CatalogueButton", "catalogue"},
};
} // namespace

void DairyManager::describe(eng::TypeBuilder<DairyManager>& t) {
    t.field("btnList", &DairyManager::btnList)
        .field("dairyBook", &DairyManager::dairyBook)
        .field("dairyCatalogue", &DairyManager::dairyCatalogue)
        .field("catalogueContent", &DairyManager::catalogueContent)
        .field("scrollBar", &DairyManager::scrollBar)
        .field("btnNextPage", &DairyManager::btnNextPage)
        .field("btnLastPage", &DairyManager::btnLastPage)
        .field("noText", &DairyManager::noText)
        .field("dairyText", &DairyManager::dairyText)
        .field("dairyDate", &DairyManager::dairyDate)
        .field("titles", &DairyManager::titles)
        .field("planets", &DairyManager::planets)
        .field("planetScales", &DairyManager::planetScales)
        .method("EnableDairy", &DairyManager::EnableDairy)
        .method("DrawAhead", &DairyManager::DrawAhead)
        .method("DisableDairy", &DairyManager::DisableDairy);
}

void DairyManager::onCreated() {
    claimInstance();
}

// The panel is looked up by name before DisableDairy(), which needs it to hide the diary at the
// start.
void DairyManager::onStarted() {
    dairyPanel = object().find("DairyPanel");
    bindButtons();
    SetTextLan();
    DisableDairy();
}

void DairyManager::bindButtons() {
    auto bind = [this](eng::Button* button, std::string type) {
        if (button) button->onClick.addListener(this, [this, type] { ButtonDown(type); });
    };
    // A path that is not found yields a null button, which bind() skips.
    for (auto [path, id] : kButtons) {
        eng::Object* o = object().find(path);
        bind(o ? o->get<eng::Button>() : nullptr, id);
    }
    bind(btnLastPage.get(), "lastPage");
    bind(btnNextPage.get(), "nextPage");
    for (size_t i = 0; i < btnList.size(); ++i) {
        if (!btnList[i]) continue;
        // The list position is the entry number, so the order of btnList matters: the button at
        // position 2 opens entry 2, whose text keys end in 3.
        std::string index = std::to_string(i);
        btnList[i]->onClick.addListener(this, [this, index] { DairyBtnDown(index); });
    }
}

// Runs again at each opening, so a language or font changed since then reaches the titles.
void DairyManager::SetTextLan() {
    auto font = FontManager::_instance()->curFont;
    for (auto& title : titles) {
        if (!title) continue;
        const std::string& name = title->object().name;
        // The key's number is what follows the first dash of the object's name: "title-3" asks for
        // the prefix plus "3". Without a dash the prefix is used alone.
        size_t dash = name.find('-');
        std::string number = dash == std::string::npos ? "" : name.substr(dash + 1);
        title->text = DicStringMgr::getText(MainContainer::dairyTitlePre + number);
        title->font = font;
    }
    if (noText) {
        noText->text = DicStringMgr::getText(MainContainer::noContentText);
        noText->font = font;
    }
}

void DairyManager::setScroll(float value) {
    if (scrollBar) scrollBar->setValue(value);
}

void DairyManager::EnableDairy() {
    SetTextLan();
    if (dairyPanel) dairyPanel->setActive(true);
    setScroll(1);
    // Must come before ShowDairyCatalogue(), which decides from maxDairy which buttons to show.
    GetMaxDairy();
    ShowDairyBook();
    ShowDairyCatalogue();
    if (SelectScreenHooks::DisableSelectCanvas) SelectScreenHooks::DisableSelectCanvas();
}

void DairyManager::DisableDairy() {
    if (dairyPanel) dairyPanel->setActive(false);
    if (SelectScreenHooks::EnableSelectCanvas) SelectScreenHooks::EnableSelectCanvas();
}

// Levels 1 to 3 of a chapter open the entries up to the one before it, and level 4 adds the
// chapter's own: chapter 3 gives 2 at level 2 and 3 at level 4.
std::optional<int> DairyManager::newestEntry(const eng::Preferences& prefs) {
    if (!prefs.hasKey("maxOpenLevel")) return -1;
    std::string saved = prefs.getString("maxOpenLevel");
    auto level = ParseLevelName(saved);
    // A stored value that is not a level name opens no entry rather than all of them.
    if (!level) return -1;
    // Tested on the whole name ahead of the chapter rule, since chapter 0 would give -1 there.
    if (saved == "Level_0_3") return 0;
    if (level->level >= 1 && level->level <= 3) return level->chapter - 1;
    if (level->level == 4) return level->chapter;
    return std::nullopt;
}

void DairyManager::GetMaxDairy() {
    // When the progress does not say, maxDairy keeps its earlier value; -1 brings up the "no
    // content" text.
    if (auto newest = newestEntry(world().prefs())) maxDairy = *newest;
    if (noText) noText->object().setActive(maxDairy == -1);
}

// Works out the newest entry without storing it, so maxDairy still changes only in GetMaxDairy().
void DairyManager::DrawAhead() {
    int newest = newestEntry(world().prefs()).value_or(maxDairy);
    for (int i = 0; i <= newest && i < static_cast<int>(btnList.size()); ++i)
        if (const auto& button = btnList[static_cast<size_t>(i)])
            DrawAheadOf(world(), button->object());
}

// Puts the book away, so that the diary opens on its catalogue.
void DairyManager::ShowDairyBook() {
    if (dairyBook) dairyBook->setActive(false);
}

void DairyManager::ShowDairyCatalogue() {
    if (btnList.empty()) return;
    // All buttons go off first, then entries 0 to maxDairy come on; this also clears what an
    // earlier opening left on.
    for (auto& b : btnList)
        if (b) b->object().setActive(false);
    int count = static_cast<int>(btnList.size());
    for (int i = 0; i <= maxDairy && i < count; ++i)
        if (btnList[static_cast<size_t>(i)])
            btnList[static_cast<size_t>(i)]->object().setActive(true);
    if (maxDairy >= 0 && maxDairy < count && btnList[static_cast<size_t>(maxDairy)]) {
        eng::Object& newest = btnList[static_cast<size_t>(maxDairy)]->object();
        if (catalogueContent) {
            auto* rect = newest.get<eng::RectTransform>();
            float w = rect ? rect->size().x : 0;
            // One button width per open entry plus a gap of 150 between neighbours: with width 400
            // and maxDairy 2 that is 3 * 400 + 2 * 150 = 1500.
            catalogueContent->setSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                                        w * static_cast<float>(maxDairy + 1) +
                                                            150.0f * static_cast<float>(maxDairy));
        }
        if (eng::Object* bg = newest.find("button_bg"))
            if (auto* image = bg->get<eng::Image>()) image->color = {1, 1, 1, 1};
    }
    if (dairyCatalogue) dairyCatalogue->setActive(true);
    if (dairyBook) DrawAheadOf(world(), *dairyBook); // an entry a tap away
    startSequence(InitScrollbar());
}

eng::Task DairyManager::InitScrollbar() {
    setScroll(1);
    co_await eng::endOfFrame();
    // Repeated after the frame ends, to override any value the bar took while the resized content
    // settled.
    setScroll(1);
}

void DairyManager::DairyBtnDown(const std::string& index) {
    AudioManager::_instance()->PlayClick();
    auto entry = ParseNumber(index);
    if (!entry) return;
    if (dairyBook) dairyBook->setActive(true);
    if (dairyCatalogue) dairyCatalogue->setActive(false);
    // Both page buttons come on before the ends are checked, because the last entry viewed may
    // have hidden one. With a single open entry both end up hidden.
    if (btnNextPage) btnNextPage->object().setActive(true);
    if (btnLastPage) btnLastPage->object().setActive(true);
    currentDairy = *entry;
    SetDairyDateLanAndPlanets(currentDairy);
    if (currentDairy == maxDairy && btnNextPage) btnNextPage->object().setActive(false);
    if (currentDairy == 0 && btnLastPage) btnLastPage->object().setActive(false);
}

void DairyManager::ButtonDown(const std::string& type) {
    AudioManager::_instance()->PlayClick();
    if (type == "close") {
        DisableDairy();
    } else if (type == "catalogue") {
        if (dairyBook) dairyBook->setActive(false);
        setScroll(1);
        if (dairyCatalogue) dairyCatalogue->setActive(true);
    } else if (type == "lastPage") {
        // Paging back makes a next page possible again, so its button returns before the range
        // check can leave. "nextPage" mirrors this.
        if (btnNextPage) btnNextPage->object().setActive(true);
        if (currentDairy <= 0) return;
        --currentDairy;
        if (currentDairy == 0 && btnLastPage) btnLastPage->object().setActive(false);
        SetDairyDateLanAndPlanets(currentDairy);
    } else if (type == "nextPage") {
        if (btnLastPage) btnLastPage->object().setActive(true);
        if (currentDairy >= maxDairy) return;
        ++currentDairy;
        if (currentDairy == maxDairy && btnNextPage) btnNextPage->object().setActive(false);
        SetDairyDateLanAndPlanets(currentDairy);
    }
}

void DairyManager::showPlanet(size_t image, int planet, bool rescale) {
    if (image >= planets.size() || !planets[image]) return;
    eng::Image& picture = *planets[image];
    picture.object().setActive(true);
    picture.sprite = world().assets().load<eng::Sprite>(std::string(MainContainer::PlanetsFolder) +
                                                        std::to_string(planet) + "-3");
    // The native size has to be set before the width is read below, or the scale would be worked
    // out from the previous picture's size.
    picture.setNativeSize();
    if (!rescale || image >= planetScales.size()) return;
    auto* rect = picture.rectTransform();
    float native = rect ? rect->size().x : 0;
    if (native <= 0) return;
    // Brings pictures of any native width to the same shown width: with a factor of 0.5 and a
    // native width of 1200 the scale is 0.25, so 300 are shown.
    float s = planetScales[image] * 600 / native;
    picture.object().localScale = {s, s, s};
}

void DairyManager::SetDairyDateLanAndPlanets(int e) {
    auto font = FontManager::_instance()->curFont;
    std::string number = std::to_string(e + 1);
    if (dairyDate) {
        dairyDate->text = DicStringMgr::getText(MainContainer::dairyDatePre + number);
        dairyDate->font = font;
    }
    if (dairyText) {
        dairyText->text = DicStringMgr::getText(MainContainer::dairyContentPre + number);
        dairyText->font = font;
        // English gets larger type with tighter lines than the other languages.
        bool english = DicStringMgr::getLanSorts() == MainContainer::EN;
        dairyText->fontSize = english ? 74 : 60;
        dairyText->lineSpacing = english ? 1.5f : 2.0f;
    }
    auto hide = [this](size_t i) {
        if (i < planets.size() && planets[i]) planets[i]->object().setActive(false);
    };
    if (e < 0) return;
    // Three planets from the entry's own onward, as long as there are three: entry 4 shows 4, 5
    // and 6, and entry 6 shows 6, 7 and 8. Entry 7 has two left and entry 8 one, so the spare
    // images are hidden. Past 8 the pictures stay as they are.
    if (e <= kLastPlanet - 2) {
        for (size_t i = 0; i < 3; ++i)
            showPlanet(i, e + static_cast<int>(i), true);
    } else if (e == kLastPlanet - 1) {
        hide(2);
        showPlanet(0, 7, false);
        showPlanet(1, 8, false);
    } else if (e == kLastPlanet) {
        hide(1);
        hide(2);
        showPlanet(0, 8, false);
    }
}

} // namespace game
