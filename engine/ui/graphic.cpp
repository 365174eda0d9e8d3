#include "engine/ui/graphic.h"
#include "engine/core/object.h"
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
    if (!m || !m->data.is_object()) return {1, 1, 1, 1};
    auto it = m->data.find("tint");
    if (it == m->data.end() || !it->is_array() || it->size() != 4) return {1, 1, 1, 1};
    auto at = [&](size_t i) { return (*it)[i].is_number() ? (*it)[i].get<float>() : 1.0f; };
    return {at(0), at(1), at(2), at(3)};
}
} // namespace

Color Graphic::drawColor() const {
    Color m = materialTint(material.get());
    return {color.r * tint.r * m.r, color.g * tint.g * m.g, color.b * tint.b * m.b,
            color.a * tint.a * m.a * rendererAlpha * groupAlpha(object())};
}

void Graphic::onCreated() {
    requireRectTransform(object());
}

} // namespace eng
