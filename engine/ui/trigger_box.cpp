/*
 * Gives a trigger box its upright rectangle in canvas coordinates and ties its registration with
 * the scene's UI system to being enabled. Without a scene both hooks do nothing.
 */
#include "engine/ui/trigger_box.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/base/scene.h"
#include "engine/ui/ui_system.h"
#include <algorithm>

namespace eng {

void UiTriggerBox::describe(TypeBuilder<UiTriggerBox>& t) {
    t.field("size", &UiTriggerBox::size).field("center", &UiTriggerBox::center);
}

Rect UiTriggerBox::bounds() const {
    const Object& o = object();
    Vec2 h = size / 2;
    // Starting from inverted infinities lets the first corner set all four limits. A 100 by 100
    // box turned 45 degrees at scale 1 comes out about 141 wide and high.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}, Vec2{h.x, -h.y}}) {
        Vec2 p = o.transformPoint({center + corner, 0}).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

void UiTriggerBox::onEnabled() {
    if (object().scene()) object().scene()->server<UiSystem>().trackBox(*this, true);
}

void UiTriggerBox::onDisabled() {
    if (!object().scene()) return;
    object().scene()->server<UiSystem>().endOverlaps(*this);
    object().scene()->server<UiSystem>().trackBox(*this, false);
}

} // namespace eng
