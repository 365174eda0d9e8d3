#pragma once
#include "engine/base/math.h"
#include <algorithm>

namespace eng {

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect fromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Shared area; a rectangle of no size when they do not meet.
    Rect intersect(const Rect& o) const {
        Vec2 lo{std::max(x, o.x), std::max(y, o.y)};
        Vec2 hi{std::min(x + width, o.x + o.width), std::min(y + height, o.y + o.height)};
        return fromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    }
    bool operator==(const Rect&) const = default;
};

} // namespace eng
