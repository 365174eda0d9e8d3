/*
 * Works out where a sprite goes within its element and how much of it shows. drawRect() fits the
 * sprite to the laid-out rectangle, and visiblePart() cuts that area and the sprite's range by the
 * same fraction, so a linear fill uncovers the sprite without squeezing it. Radial fills keep the
 * whole area and are described by a start angle and a sweep instead.
 */
#include "engine/ui/image.h"
#include "engine/assets/fields.h"
#include "engine/ui/rect_transform.h"
#include <algorithm>

namespace eng {

void Image::describe(TypeBuilder<Image>& t) {
    t.field<std::shared_ptr<Sprite>>("sprite", &Image::sprite)
        .field<Color>("color", &Image::color)
        .field<bool>("raycastTarget", &Image::raycastTarget)
        .field<std::shared_ptr<Material>>("material", &Image::material)
        .field<bool>("preserveAspect", &Image::preserveAspect)
        .field<bool>("filled", &Image::filled)
        .field<Image::FillMethod>("fillMethod", &Image::fillMethod)
        .field<float>("fillAmount", &Image::fillAmount)
        .field<int>("fillOrigin", &Image::fillOrigin)
        .field<bool>("fillClockwise", &Image::fillClockwise);
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // A 32 pixel sprite at 50 pixels per unit gives a factor of 2 and a size of 64; a density of 0
    // or less counts as 100.
    float units = 100.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f);
    // With equal anchors the parent's size adds nothing, so sizeDelta is the whole size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(sprite->width) * units,
                     static_cast<float>(sprite->height) * units};
    rt->sync();
}

Rect Image::drawRect() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    // A square sprite in a 200 × 100 rectangle has ratio 2 against aspect 1, so it becomes 100
    // wide and moves 50 to the right.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

Image::Part Image::visiblePart() {
    Rect area = drawRect();
    Rect uv{0, 0, 1, 1};
    if (!filled || fillMethod == FillMethod::Radial360) return {area, uv};
    float a = std::clamp(fillAmount, 0.0f, 1.0f);
    bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        float w = area.width * a;
        // At a width of 200 and an amount of 0.25, filling from the right moves the area by 150
        // and starts the sprite's range at 0.75.
        if (fromEnd) area.x += area.width - w;
        area.width = w;
        uv = {fromEnd ? 1 - a : 0, 0, a, 1};
    } else {
        float h = area.height * a;
        if (fromEnd) area.y += area.height - h;
        area.height = h;
        uv = {0, fromEnd ? 1 - a : 0, 1, a};
    }
    return {area, uv};
}

float Image::radialStartDegrees() const {
    static constexpr float starts[] = {-90, 0, 90, 180};
    // The clamp keeps an origin outside 0..3 within the table.
    return starts[std::clamp(fillOrigin, 0, 3)];
}

float Image::radialSweepDegrees() const {
    float sweep = 360 * std::clamp(fillAmount, 0.0f, 1.0f);
    return fillClockwise ? -sweep : sweep;
}

} // namespace eng
