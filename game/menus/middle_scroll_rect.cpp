/*
 * Turns a wheel delta into a shift of the scroll content's anchored position, folding both wheel
 * axes into one when the view scrolls along one only.
 */
#include "game/menus/middle_scroll_rect.h"
#include "engine/ui/ui_types.h"
#include <cmath>

namespace game {

void MiddleScrollRect::describe(eng::TypeBuilder<MiddleScrollRect>& t) {
    eng::addScrollRectFields(t);
}

void MiddleScrollRect::onScroll(const eng::PointerEventData& e) {
    if (!activeAndEnabled() || !content) return;
    updateBounds();
    eng::Vec2 d{e.scrollDelta.x, e.scrollDelta.y * -50};
    if (vertical && !horizontal) {
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        // The larger delta wins: a wheel delta of (0, 1) is (0, -50) here and becomes (-50, 0).
        if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
        d.y = 0;
    }
    setContentAnchoredPosition(content->anchoredPosition + d * scrollSensitivity);
    updateBounds();
}

} // namespace game
