#include "engine/ui/ui_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/trigger_box.h"

namespace eng {

void registerUiTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::get();
    r.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
    r.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
    r.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.add<RectMask>("RectMask");
    r.add<Text>("Text")
        .field<std::string>("text", &Text::text)
        .field<std::shared_ptr<Font>>("font", &Text::font)
        .field<int>("fontSize", &Text::fontSize)
        .field<float>("lineSpacing", &Text::lineSpacing)
        .field<Color>("color", &Text::color)
        .field<TextAnchor>("alignment", &Text::alignment)
        .field<bool>("wrap", &Text::wrap)
        .field<bool>("raycastTarget", &Text::raycastTarget);
    r.add<Image>("Image")
        .field<std::shared_ptr<Sprite>>("sprite", &Image::sprite)
        .field<Color>("color", &Image::color)
        .field<bool>("raycastTarget", &Image::raycastTarget)
        .field<std::shared_ptr<Material>>("material", &Image::material)
        .field<bool>("preserveAspect", &Image::preserveAspect)
        .field<bool>("filled", &Image::filled)
        .field<Image::FillMethod>("fillMethod", &Image::fillMethod)
        .field<float>("fillAmount", &Image::fillAmount)
        .field<int>("fillOrigin", &Image::fillOrigin)
        .field<bool>("fillClockwise", &Image::fillClockwise);
    auto button = r.add<Button>("Button");
    addSelectableFields(button);
    auto toggle = r.add<Toggle>("Toggle");
    addSelectableFields(toggle)
        .field<bool>("isOn", &Toggle::isOn)
        .field<Ref<ToggleGroup>>("group", &Toggle::group)
        .field<Ref<Graphic>>("graphic", &Toggle::graphic);
    r.add<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    auto slider = r.add<Slider>("Slider");
    addSelectableFields(slider)
        .field<float>("value", &Slider::value)
        .field<BarDirection>("direction", &Slider::direction)
        .field<Ref<RectTransform>>("fillRect", &Slider::fillRect)
        .field<Ref<RectTransform>>("handleRect", &Slider::handleRect);
    auto scrollbar = r.add<Scrollbar>("Scrollbar");
    addSelectableFields(scrollbar)
        .field<float>("value", &Scrollbar::value)
        .field<float>("size", &Scrollbar::size)
        .field<BarDirection>("direction", &Scrollbar::direction)
        .field<Ref<RectTransform>>("handleRect", &Scrollbar::handleRect);
    auto scroll = r.add<ScrollRect>("ScrollRect");
    addScrollRectFields(scroll);
    r.add<ContentSizeFitter>("ContentSizeFitter")
        .field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit);
    r.add<UiTriggerBox>("UiTriggerBox")
        .field("size", &UiTriggerBox::size)
        .field("center", &UiTriggerBox::center);
}

} // namespace eng
