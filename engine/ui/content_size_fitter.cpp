/*
 * Measures what an element holds and writes that into its sizeDelta on the axes set to
 * PreferredSize. An enabled Text on the same object answers first; otherwise the corners of the
 * active children are brought into the element's own space and the farthest one decides.
 */
#include "engine/ui/content_size_fitter.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include <algorithm>

namespace eng {

void ContentSizeFitter::describe(TypeBuilder<ContentSizeFitter>& t) {
    t.field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::onCreated() {
    requireRectTransform(object());
}

float ContentSizeFitter::preferred(bool horizontal) {
    if (Text* t = object().get<Text>(); t && t->enabled())
        return horizontal ? t->preferredWidth() : t->preferredHeight();
    RectTransform* self = object().get<RectTransform>();
    Rect own = self->rect();
    // Starting from 0 keeps the result from going negative and gives 0 when no active child has a
    // rectangle.
    float extent = 0;
    for (auto& child : object().children()) {
        RectTransform* rt = child->activeSelf() ? child->get<RectTransform>() : nullptr;
        if (!rt) continue;
        for (const Vec3& w : rt->worldCorners()) {
            Vec2 p = object().inverseTransformPoint(w).xy();
            // With own.x at -50, a corner at p.x = 30 needs a width of 80.
            extent = std::max(extent, horizontal ? p.x - own.x : own.y + own.height - p.y);
        }
    }
    return extent;
}

void ContentSizeFitter::fit() {
    RectTransform* rt = object().get<RectTransform>();
    if (!rt) return;
    if (horizontalFit == FitMode::PreferredSize)
        rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred(true));
    if (verticalFit == FitMode::PreferredSize)
        rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred(false));
}

} // namespace eng
