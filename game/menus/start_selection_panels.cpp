/*
 * Drives the menu from a chosen planet down to an opened level. Chapter 0 goes straight to its own
 * level panel, while other chapters pass through the paged big planet panel to the small planet
 * panel. Each level panel locks its images, unlocks those the progress allows, and leaves the
 * choice in currentLevel and openLevelName, which OpenLevel uses. findObjects has to run before
 * the rest, since the other methods work on the references it stores. Showing and hiding is done
 * on canvas groups, and menu_.state is kept in step with the visible panel.
 */
#include "game/menus/start_selection_panels.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/menus/click_level_btn.h"
#include "game/menus/click_science.h"
#include "game/menus/menu_support.h"
#include "game/menus/page_view.h"
#include "game/menus/planet_show.h"
#include "game/menus/start_ui_manager.h"
#include "game/shell/draw_ahead.h"
#include "game/shell/level_manager.h"
#include "game/shell/main_container.h"
#include "game/shell/utility.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game {

namespace {
// The level panel's big planet picture is this wide, in canvas units.
constexpr float kPlanetPictureWidth = 520;
// Applied after setNativeSize, so a level picture ends up at 0.3 of its sprite's own size.
constexpr float kLevelPictureScale = 0.3f;

// The level images under "levelImages": its children that are level buttons, in order.
std::vector<eng::Ref<eng::Image>> levelImagesOf(eng::Object* panel) {
    // Children lacking the level button or an image are skipped, so an index into the result is
    // the level number minus 1. A missing panel or holder gives an empty list, which the callers
    // accept.
    std::vector<eng::Ref<eng::Image>> out;
    eng::Object* holder = panel ? panel->find("levelImages") : nullptr;
    if (!holder) return out;
    for (auto& child : holder->children())
        if (child->get<ClickLevelBtn>())
            if (auto* image = child->get<eng::Image>()) out.emplace_back(image);
    return out;
}

// Chapter 3 and picture 1 load "3-1" from the planets folder.
std::shared_ptr<eng::Sprite> planetSprite(int chapter, int picture) {
    return eng::World::current().assets().load<eng::Sprite>(
        std::string(MainContainer::PlanetsFolder) + std::to_string(chapter) + "-" +
        std::to_string(picture));
}

// One switch for all signs of a lock, so tint, button and lock icon cannot disagree. It also
// activates the image's object, whichever way the lock goes.
void setLocked(eng::Image* image, bool locked) {
    if (!image) return;
    image->object().setActive(true);
    image->color = locked ? eng::Color{0, 0, 0, 1} : eng::Color{1, 1, 1, 1};
    if (auto* button = image->object().get<eng::Button>()) button->interactable = !locked;
    if (eng::Object* lock = image->object().find("lock")) lock->setActive(locked);
}

eng::Object* planetOf(eng::Object* content, int chapter) {
    if (!content) return nullptr;
    eng::Object* page = content->find("planet-" + std::to_string(chapter));
    return page ? page->find("planet") : nullptr;
}
} // namespace

// Each lookup tolerates a missing object and leaves a null reference, so a menu without one of the
// panels still gets the others.
void StartSelectionPanels::findObjects() {
    eng::Object* root = &menu_.object();
    level0Panel = root->find("Level0Panel");
    level0Canvas = level0Panel ? level0Panel->get<eng::CanvasGroup>() : nullptr;
    level0_array = levelImagesOf(level0Panel.get());
    level0PanelStartText = below<eng::Text>(level0Panel.get(), "btnBegin/Text");
    level0StoryText =
        below<eng::Text>(level0Panel.get(), "textBg/StoryScrollView/Viewport/Content/ShowText");
    bigPlanetPanel = root->find("BigPlanetPanel");
    bigPlanetCanvas = bigPlanetPanel ? bigPlanetPanel->get<eng::CanvasGroup>() : nullptr;
    bigPanelStartText = below<eng::Text>(bigPlanetPanel.get(), "btnBegin/Text");
    if (eng::Object* view =
            bigPlanetPanel ? bigPlanetPanel->find("BigPlanetsScrollView") : nullptr) {
        bigPlanetScroll = view->get<PageView>();
        bigPlanetContent = view->find("Viewport/Content");
    }
    smallPlanetPanel = root->find("SmallPlanetPanel");
    smallPlanetCanvas = smallPlanetPanel ? smallPlanetPanel->get<eng::CanvasGroup>() : nullptr;
    planetImage = below<eng::Image>(smallPlanetPanel.get(), "textBg/planetImage");
    levelArray = levelImagesOf(smallPlanetPanel.get());
    smallPlanetStoryText = below<eng::Text>(smallPlanetPanel.get(),
                                            "textBg/StoryScrollView/Viewport/Content/ShowText");
    currentSelect =
        smallPlanetPanel ? smallPlanetPanel->find("levelImages/currentSelect") : nullptr;
    smallPanelStartText = below<eng::Text>(smallPlanetPanel.get(), "btnBegin/Text");
}

void StartSelectionPanels::initBigPlanetPanel() {
    if (bigPanelStartText) {
        bigPanelStartText->font = FontManager::_instance()->curFont;
        bigPanelStartText->text = DicStringMgr::getText(MainContainer::bigStartText);
    }
    // Filled in chapter order, planet-1 first, because InitBigPlanetStatus finds a planet's
    // entries by position alone. Cleared first so that a second run does not shift those
    // positions.
    bigPlanetClickSciences.clear();
    if (!bigPlanetContent) return;
    for (size_t i = 1; i <= bigPlanetContent->childCount(); ++i)
        if (eng::Object* chapter = bigPlanetContent->find("planet-" + std::to_string(i)))
            for (ClickScience* s : chapter->getAllInChildren<ClickScience>(true))
                bigPlanetClickSciences.emplace_back(s);
}

// Opens the select screen on the page holding the furthest chapter, then brings the planet locks
// and the endless button up to date.
void StartSelectionPanels::InitSelectScroll() {
    int page = 0;
    if (auto open = OpenProgress()) {
        int c = open->chapter;
        // Four chapters go to a page: 0 to 3 stay on page 0, 4 to 7 give page 1 and 8 to 11 give
        // page 2. No progress, or a chapter above 11, also leaves page 0.
        if (c >= 4 && c < 8)
            page = 1;
        else if (c >= 8 && c <= 11)
            page = 2;
    }
    if (menu_.title.selectScroll) menu_.title.selectScroll->SetInitPage(page);
    if (auto* planets = menu_.object().get<PlanetShow>()) planets->SetPlanetsLock();
    showEndlessButton();
    // What a tap on a planet opens, unless the opening plays over the screen first.
    if (menu_.title.startAnimPanel && menu_.title.startAnimPanel->activeSelf()) return;
    for (eng::Object* panel : {level0Panel.get(), smallPlanetPanel.get()})
        if (panel) DrawAheadOf(menu_.world(), *panel);
}

void StartSelectionPanels::showEndlessButton() {
    eng::Object* button =
        menu_.title.selectPanel ? menu_.title.selectPanel->find("EndlessButton") : nullptr;
    if (!button) return;
    auto open = OpenProgress();
    // The button needs both a level file to open and progress into chapter 2 or beyond, so without
    // stored progress it stays hidden.
    bool exists = menu_.world()
                      .assets()
                      .resolve(MainContainer::LevelsFolder + std::string(kEndlessLevel), {".json"})
                      .has_value();
    button->setActive(exists && open && open->chapter >= 2);
}

// Locks all planets, then unlocks chapters 1 up to the reached one, then shows or hides the
// science buttons to match. It ends by disabling the panel's canvas, so it prepares the panel and
// must come before ShowBigPlanetPanel.
void StartSelectionPanels::InitBigPlanetStatus() {
    size_t count = bigPlanetContent ? bigPlanetContent->childCount() : 0;
    for (size_t i = 1; i <= count; ++i)
        if (eng::Object* planet = planetOf(bigPlanetContent.get(), static_cast<int>(i))) {
            if (auto* image = planet->get<eng::Image>()) image->color = {0, 0, 0, 1};
            if (eng::Object* lock = planet->find("lock")) lock->setActive(true);
        }
    if (auto open = OpenProgress())
        for (int i = 1; i <= open->chapter && static_cast<size_t>(i) <= count; ++i)
            if (eng::Object* planet = planetOf(bigPlanetContent.get(), i)) {
                if (auto* image = planet->get<eng::Image>()) image->color = {1, 1, 1, 1};
                if (eng::Object* lock = planet->find("lock")) lock->setActive(false);
            }
    for (size_t i = 1; i <= count; ++i) {
        eng::Object* planet = planetOf(bigPlanetContent.get(), static_cast<int>(i));
        auto* image = planet ? planet->get<eng::Image>() : nullptr;
        // The lock is read back from the tint set above, so the two black values must stay equal.
        // A planet without an image counts as unlocked here.
        bool locked = image && image->color == eng::Color{0, 0, 0, 1};
        // Each planet owns three consecutive entries: planet 2 has 3, 4 and 5. A chapter with
        // another number of them would shift the entries of the chapters after it.
        for (size_t k = 3 * (i - 1); k < 3 * i && k < bigPlanetClickSciences.size(); ++k)
            if (auto& science = bigPlanetClickSciences[k]) science->object().setActive(!locked);
    }
    Utility::DisableCanvas(bigPlanetCanvas.get());
}

// Takes the chapter number. The select and title canvases are disabled before the branch because
// both targets replace them.
void StartSelectionPanels::ShowBigPlanetPanel(int index) {
    Utility::DisableCanvas(menu_.title.SelectCanvas.get());
    Utility::DisableCanvas(menu_.title.titleCanvas.get());
    if (index == 0) {
        ShowLevel0Panel();
        return;
    }
    Utility::ShowCanvas(bigPlanetCanvas.get(), 0.5f);
    menu_.state = StartUIManager::UIState::BigPlanet;
    // Pages count from 0 and chapters from 1 here, so chapter 3 is page 2.
    if (bigPlanetScroll) bigPlanetScroll->SetInitPage(index - 1);
}

// The begin button passes on the current page index as it is; ShowSmallPlanetPanel turns it into a
// chapter.
void StartSelectionPanels::BigPlanetsButtonDown(const std::string& type) {
    Click();
    if (type == "back")
        Esc_BigPlanet();
    else if (type == "begin" && bigPlanetScroll)
        ShowSmallPlanetPanel(bigPlanetScroll->currentPageIndex);
}

// Undoes ShowBigPlanetPanel: the select and title canvases come back and the state returns to
// Main.
void StartSelectionPanels::Esc_BigPlanet() {
    Click();
    Utility::ShowCanvas(menu_.title.SelectCanvas.get(), 0.5f);
    Utility::ShowCanvas(menu_.title.titleCanvas.get(), 0.5f);
    Utility::DisableCanvas(bigPlanetCanvas.get());
    menu_.state = StartUIManager::UIState::Main;
}

// Puts the selection marker on one level image. An index outside the list leaves the marker where
// it was, so callers need not check the number of images.
void StartSelectionPanels::moveMarker(std::vector<eng::Ref<eng::Image>>& images, size_t index) {
    if (!currentSelect || index >= images.size() || !images[index]) return;
    eng::Object& image = images[index]->object();
    auto* marker = currentSelect->get<eng::RectTransform>();
    // Anchored positions can be copied only between objects with the same parent; otherwise the
    // target's world centre is used, and the marker keeps its own z.
    auto* target = image.get<eng::RectTransform>();
    // A panel shown this frame is not laid out yet: place by layout, not by transform.
    if (marker && target && image.parent() == currentSelect->parent())
        marker->anchoredPosition = target->anchoredPosition;
    else if (target)
        currentSelect->setPosition(eng::Vec3{target->worldRect().center().x,
                                             target->worldRect().center().y,
                                             currentSelect->position().z});
}

void StartSelectionPanels::ChooseLevel(std::string name) {
    openLevelName = std::move(name);
    // Reads the member, since the parameter has been moved from by now.
    LevelManager::_instance()->DrawAhead(openLevelName);
}

// Fills the one shared panel for whichever chapter is asked for: heading, pictures, locks, marker,
// chosen level and story. The order matters at the end, where the story text is looked up from
// currentPlanet and currentLevel.
void StartSelectionPanels::ShowSmallPlanetPanel(int planetIndex) {
    // The argument is a page index from 0, so page 2 shows chapter 3.
    currentPlanet = planetIndex + 1;
    int p = currentPlanet;
    Utility::ShowCanvas(smallPlanetCanvas.get(), 0.5f);
    Utility::DisableCanvas(bigPlanetCanvas.get());
    menu_.state = StartUIManager::UIState::SmallPlanet;
    // The chapter's name over its levels.
    if (auto* heading = below<eng::Text>(smallPlanetPanel.get(), "heading")) {
        heading->text = DicStringMgr::getText(MainContainer::levelNamePrefix + std::to_string(p));
        heading->font = FontManager::_instance()->curFont;
    }
    if (planetImage) {
        planetImage->sprite = planetSprite(p, 3);
        planetImage->setNativeSize();
        // Measured after setNativeSize, so this is the sprite's own width: 1040 gives a scale of
        // 0.5. A width of 0 keeps the scale at 1 and avoids a division by zero.
        float width = planetImage->rectTransform()->size().x;
        float s = width > 0 ? kPlanetPictureWidth / width : 1;
        planetImage->object().localScale = {s, s, s};
    }
    // The last image keeps the sprite it has: with five images, only the first four get pictures 1
    // to 4.
    for (size_t k = 0; k + 1 < levelArray.size(); ++k)
        if (auto& image = levelArray[k]) {
            image->sprite = planetSprite(p, static_cast<int>(k) + 1);
            image->setNativeSize();
            image->object().localScale = {kLevelPictureScale, kLevelPictureScale,
                                          kLevelPictureScale};
        }
    // ShowLevel0Panel points this same member at its own marker, so it has to be fetched again for
    // this panel.
    currentSelect =
        smallPlanetPanel ? smallPlanetPanel->find("levelImages/currentSelect") : nullptr;
    // The images still carry the locks of the chapter shown before, so all are locked first.
    for (size_t i = 0; i < levelArray.size(); ++i)
        LockSmallPlanet(levelArray, i);

    // Reached once progress exists; without it (or with a damaged value) only level 1 opens.
    auto open = OpenProgress();
    // The defaults suit the last branch below: with chapter 0 as the limit, each chapter from 1 up
    // counts as beyond it.
    int c = open ? open->chapter : 0, l = open ? open->level : 1;
    size_t openCount = 0;
    if (p < c) {
        // A chapter already passed starts on its last level, with up to five levels open; the loop
        // below stops at the end of the list if there are fewer.
        moveMarker(levelArray, levelArray.empty() ? 0 : levelArray.size() - 1);
        currentLevel = static_cast<int32_t>(levelArray.size());
        openCount = 5;
    } else if (p == c) {
        // With level 3 reached, the marker goes to index 2, level 3 is chosen and images 0 to 2
        // open.
        moveMarker(levelArray, static_cast<size_t>(std::max(l - 1, 0)));
        currentLevel = l;
        openCount = static_cast<size_t>(std::max(l, 0));
    } else {
        // A chapter beyond the progress starts on level 1 with that image alone unlocked;
        // openCount stays 0, so the loop adds nothing.
        moveMarker(levelArray, 0);
        currentLevel = 1;
        UnlockSmallPlanet(levelArray, 0);
    }
    for (size_t i = 0; i < openCount && i < levelArray.size(); ++i)
        UnlockSmallPlanet(levelArray, i);
    // Chapter 3 with level 2 gives "Level_3_2".
    ChooseLevel("Level_" + std::to_string(p) + "_" + std::to_string(currentLevel));
    SetSmallStoryText();
}

void StartSelectionPanels::LockSmallPlanet(std::vector<eng::Ref<eng::Image>>& images,
                                           size_t index) {
    if (index < images.size()) setLocked(images[index].get(), true);
}

void StartSelectionPanels::UnlockSmallPlanet(std::vector<eng::Ref<eng::Image>>& images,
                                             size_t index) {
    if (index < images.size()) setLocked(images[index].get(), false);
}

// The level counts from 1. Nothing here tests the lock: a locked image is held back by its button,
// which setLocked makes not interactable.
void StartSelectionPanels::ClickSamllPlanetBtn(int level) {
    Click();
    moveMarker(levelArray, static_cast<size_t>(std::max(level - 1, 0)));
    currentLevel = level;
    ChooseLevel("Level_" + std::to_string(currentPlanet) + "_" + std::to_string(level));
    SetSmallStoryText();
}

// Sizes the scroll content to the story and returns it to the top. The text and font must be set
// before the call, as the height is taken from them.
void StartSelectionPanels::fitStoryText(eng::Text* label) {
    if (!label) return;
    // Fitted at once, so that the height read below belongs to the new text and not to the
    // previous one.
    if (auto* fitter = label->object().get<eng::ContentSizeFitter>()) fitter->fit();
    auto* rect = label->object().get<eng::RectTransform>();
    eng::Object* parent = label->object().parent();
    auto* content = parent ? parent->get<eng::RectTransform>() : nullptr;
    if (!rect || !content) return;
    float h = rect->size().y;
    // A label 600 high gives content of 650, leaving 50 spare; a label with no height yet falls
    // back to 570.
    content->setSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, h < 1 ? 570 : h + 50);
    content->anchoredPosition = {content->anchoredPosition.x, 0};
}

void StartSelectionPanels::SetSmallStoryText() {
    if (!smallPlanetStoryText) return;
    smallPlanetStoryText->font = FontManager::_instance()->curFont;
    smallPlanetStoryText->text =
        DicStringMgr::getText(MainContainer::StoryPrefix + std::to_string(currentPlanet) + "_" +
                              std::to_string(currentLevel));
    fitStoryText(smallPlanetStoryText.get());
}

void StartSelectionPanels::SmallPlanetsButtonDown(const std::string& type) {
    Click();
    if (type == "back")
        Esc_SmallPlanet();
    else if (type == "begin")
        OpenLevel();
}

// Goes back one step, to the big planet panel, which still stands on the page it was left on.
void StartSelectionPanels::Esc_SmallPlanet() {
    Click();
    Utility::ShowCanvas(bigPlanetCanvas.get(), 0.5f);
    Utility::DisableCanvas(smallPlanetCanvas.get());
    menu_.state = StartUIManager::UIState::BigPlanet;
}

// The chapter 0 counterpart of ShowSmallPlanetPanel. The level images keep their sprites, and
// currentPlanet is left alone because the names below are built with a fixed 0.
void StartSelectionPanels::ShowLevel0Panel() {
    Utility::ShowCanvas(level0Canvas.get(), 0.5f);
    menu_.state = StartUIManager::UIState::Level0Planet;
    currentSelect = level0Panel ? level0Panel->find("levelImages/currentSelect") : nullptr;
    for (size_t i = 0; i < level0_array.size(); ++i)
        LockSmallPlanet(level0_array, i);
    auto open = OpenProgress();
    if (!open) {
        UnlockSmallPlanet(level0_array, 0);
        moveMarker(level0_array, 0);
        currentLevel = 1;
    } else if (open->chapter < 1) {
        // With progress at chapter 0, level 3, the marker goes to index 2 and images 0 to 2 open.
        // The unlock loop may run past the list, since UnlockSmallPlanet ignores such an index.
        moveMarker(level0_array, static_cast<size_t>(std::max(open->level - 1, 0)));
        currentLevel = open->level;
        for (int i = 0; i < open->level; ++i)
            UnlockSmallPlanet(level0_array, static_cast<size_t>(i));
    } else {
        // Chapter 0 is finished: the last level is preselected and up to five images open.
        moveMarker(level0_array, level0_array.empty() ? 0 : level0_array.size() - 1);
        currentLevel = static_cast<int32_t>(level0_array.size());
        for (size_t i = 0; i < 5 && i < level0_array.size(); ++i)
            UnlockSmallPlanet(level0_array, i);
    }
    ChooseLevel("Level_0_" + std::to_string(currentLevel));
    SetLevel0StoryText();
}

// Marker, currentLevel, level name and story change together, so the begin button opens the level
// whose story is shown.
void StartSelectionPanels::ClickLevel0Btn(int level) {
    moveMarker(level0_array, static_cast<size_t>(std::max(level - 1, 0)));
    currentLevel = level;
    ChooseLevel("Level_0_" + std::to_string(level));
    SetLevel0StoryText();
}

void StartSelectionPanels::SetLevel0StoryText() {
    if (!level0StoryText) return;
    level0StoryText->text = DicStringMgr::getText(std::string(MainContainer::StoryPrefix) + "0_" +
                                                  std::to_string(currentLevel));
    level0StoryText->font = FontManager::_instance()->curFont;
    // Comes last because the fit depends on both the text and the font.
    fitStoryText(level0StoryText.get());
}

void StartSelectionPanels::Level0ButtonDown(const std::string& type) {
    Click();
    if (type == "back")
        Esc_Level0Planet();
    else if (type == "begin")
        OpenLevel();
}

void StartSelectionPanels::Esc_Level0Planet() {
    Click();
    Utility::ShowCanvas(menu_.title.titleCanvas.get(), 0.5f);
    Utility::ShowCanvas(menu_.title.SelectCanvas.get(), 0.5f);
    Utility::DisableCanvas(level0Canvas.get());
    menu_.state = StartUIManager::UIState::Main;
}

// Both level panels call ChooseLevel while being shown, so a level has been chosen by the time
// their begin buttons lead here.
void StartSelectionPanels::OpenLevel() {
    Click();
    LevelManager::_instance()->OpenNormalLevel(openLevelName);
}

} // namespace game
