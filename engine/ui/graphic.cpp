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

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            color.a * tint.a * rendererAlpha * groupAlpha(object())};
}

void Graphic::onCreated() {
    requireRectTransform(object());
}

} // namespace eng
