/*
 * Combines a graphic's colour with its tint, material and group alpha, and gives its object a
 * rectangle on creation.
 */
#include "engine/ui/graphic.h"
#include "engine/base/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void requireRectTransform(Object& o) {
    if (!o.get<RectTransform>()) o.add<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return object().get<RectTransform>();
}

namespace {
Color materialTint(const Material* m) {
    // White is the neutral factor, so a graphic without a material keeps its colour.
    if (!m) return {1, 1, 1, 1};
    return {m->tint[0], m->tint[1], m->tint[2], m->tint[3]};
}
} // namespace

Color Graphic::drawColor() const {
    Color m = materialTint(material.get());
    // Alphas of 0.5 in color and 0.5 from the groups leave 0.25.
    return {color.r * tint.r * m.r, color.g * tint.g * m.g, color.b * tint.b * m.b,
            color.a * tint.a * m.a * rendererAlpha * groupAlpha(object())};
}

void Graphic::onCreated() {
    requireRectTransform(object());
}

} // namespace eng
