/*
 * Resolves the reading panel's parts by path once, when the button is created, then refills the
 * shared panel on every opening. Opening sets the picture and the text before the story canvas is
 * shown and the select canvas disabled; closing swaps the canvases back. The button's own name,
 * split into `strs`, decides both what is loaded and which scroll view is used. The overlay's
 * authored alpha is kept so that closing can restore it.
 */
#include "game/menus/text_show.h"
#include "engine/anim/tweener.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/menus/menu_support.h"
#include "game/shell/main_container.h"
#include "game/shell/utility.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game {

namespace {
// Stops as soon as a parent is null, so an object nested less deeply than `levels` yields null.
eng::Object* up(eng::Object* o, int levels) {
    for (int i = 0; i < levels && o; ++i)
        o = o->parent();
    return o;
}

// A null object, a path that finds nothing and a missing component all come back as null, so
// callers have one result to check.
template <class T> T* at(eng::Object* o, const char* path) {
    eng::Object* found = o ? o->find(path) : nullptr;
    return found ? found->get<T>() : nullptr;
}

// Starts with one empty part and opens another at each dash: "story-5" gives {"story", "5"}, while
// a name without a dash gives a single part.
std::vector<std::string> splitDash(const std::string& name) {
    std::vector<std::string> out(1);
    for (char ch : name)
        if (ch == '-')
            out.emplace_back();
        else
            out.back() += ch;
    return out;
}
} // namespace

void TextShow::onCreated() {
    eng::Object* root = object().root();
    bg = at<eng::Image>(up(&object(), 3), "bg");
    // Read before any fade runs, because OnClickStoryShow takes this alpha to 0 and
    // OnClickStoryQuit needs the starting value.
    if (bg) bgAlpha_ = bg->color.a;
    thisButton = object().get<eng::Button>();
    storyPanel = root->find("MenuCanvas/StoryPanel");
    storyCanvas = storyPanel ? storyPanel->get<eng::CanvasGroup>() : nullptr;
    selectCanvas = at<eng::CanvasGroup>(root, "MenuCanvas/SelectPanel");
    if (eng::Object* option = up(&object(), 2)) optionCanvas = option->get<eng::CanvasGroup>();
    quitButton = at<eng::Button>(storyPanel.get(), "quitButton");
    planetImage = at<eng::Image>(storyPanel.get(), "PlanetImage");
    storyScrollView = storyPanel ? storyPanel->find("StoryScrollView") : nullptr;
    scienceScrollView = storyPanel ? storyPanel->find("ScienceScrollView") : nullptr;
    strs = splitDash(object().name);
    settingsButton = at<eng::Button>(root, "MenuCanvas/SelectPanel/SettingsButton");
    if (thisButton) thisButton->onClick.addListener(this, [this] { OnClickStoryShow(); });
    // The quit button belongs to the shared panel, so with several TextShow buttons under one root
    // a click runs OnClickStoryQuit on each of them.
    if (quitButton) quitButton->onClick.addListener(this, [this] { OnClickStoryQuit(); });
    Utility::DisableCanvas(storyCanvas.get());
}

void TextShow::OnClickStoryShow() {
    if (bg) world().tweens().fade(bg.get(), 0, 0.5f);
    Click();
    SetPlanetImage();
    SetScrollView();
    Utility::ShowCanvas(storyCanvas.get(), 1);
    Utility::DisableCanvas(selectCanvas.get());
}

void TextShow::SetPlanetImage() {
    // A name without a dash has no second part, and the picture then stays as it was. For
    // "story-5" the sprite loaded is "5-3" in the planets folder.
    if (!planetImage || strs.size() < 2) return;
    planetImage->sprite = world().assets().load<eng::Sprite>(
        std::string(MainContainer::PlanetsFolder) + strs[1] + "-3");
}

void TextShow::SetScrollView() {
    if (strs.size() < 2) return;
    bool story = strs[0] == "story", science = strs[0] == "science";
    // Any other kind has no view of its own.
    if (!story && !science) return;
    // Both views are set on each opening, since the previous reading may have left the other one
    // active.
    if (storyScrollView) storyScrollView->setActive(story);
    if (scienceScrollView) scienceScrollView->setActive(science);
    eng::Object* view = story ? storyScrollView.get() : scienceScrollView.get();
    // Looked up again each time because each view holds its own label.
    showText = at<eng::Text>(view, "Viewport/Content/ShowText");
    if (!showText) return;
    if (science) showText->lineSpacing = 1.7f;
    showText->text = DicStringMgr::getText(
        (story ? MainContainer::StoryPrefix : MainContainer::SciencePrefix) + strs[1]);
    showText->font = FontManager::_instance()->curFont;
    // Comes after the spacing, text and font are set, since the preferred height it measures
    // depends on them.
    ExpandContent();
    InitShowText();
}

void TextShow::ExpandContent() {
    eng::Object* parent = showText ? showText->object().parent() : nullptr;
    auto* content = parent ? parent->get<eng::RectTransform>() : nullptr;
    if (!content) return;
    // With the default offsetY, a text 400 high gets a content height of 435.
    content->setSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                       showText->preferredHeight() + offsetY);
}

void TextShow::InitShowText() {
    eng::Object* parent = showText ? showText->object().parent() : nullptr;
    auto* content = parent ? parent->get<eng::RectTransform>() : nullptr;
    // Undoes the vertical scroll left from an earlier reading and keeps x.
    if (content) content->anchoredPosition = {content->anchoredPosition.x, 0};
}

void TextShow::OnClickStoryQuit() {
    // The overlay faded for reading comes back with the select screen it darkens.
    if (bg) world().tweens().fade(bg.get(), bgAlpha_, 0.5f);
    Utility::ShowCanvas(selectCanvas.get(), 1);
    if (selectCanvas) world().log().line(selectCanvas->interactable ? "True" : "False");
    Utility::DisableCanvas(storyCanvas.get());
    Utility::DisableCanvas(optionCanvas.get());
    if (settingsButton) settingsButton->interactable = true;
}

} // namespace game
