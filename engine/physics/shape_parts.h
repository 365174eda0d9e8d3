#pragma once
#include "engine/base/math.h"
#include <array>
#include <vector>

namespace eng {

// One piece of a collider, in the frame of the body it belongs to. Box2D takes circles,
// convex polygons of up to eight corners and segments, so every collider is cut into these.
struct ShapePart {
    enum class Kind { Circle, Polygon, Segment };
    static constexpr int kMaxPoints = 8;
    Kind kind = Kind::Circle;
    int count = 0; // points in use: the centre of a circle, a polygon's corners, a segment's ends
    std::array<Vec2, kMaxPoints> points{};
    float radius = 0;
};

// Maps a collider's local points into its body's frame: the collider object's world transform
// followed by the inverse of the body's position and rotation. Scale is part of it.
struct Placement {
    Vec2 x{1, 0}, y{0, 1}, origin;
    float radiusScale = 1; // the larger of the object's lossy x and y scale
    Vec2 apply(Vec2 p) const { return x * p.x + y * p.y + origin; }
};

// Each adds nothing for a shape Box2D would reject (a vanishing radius, a sliver, a point
// that is not finite), so scaling an object to zero simply takes its shape away.
void addCircle(Vec2 centre, float radius, std::vector<ShapePart>& out);
// A convex outline of up to eight corners stays one part; any other is cut into triangles.
void addPolygon(const Vec2* points, int count, std::vector<ShapePart>& out);
// One part per segment of an open line.
void addSegments(const Vec2* points, int count, std::vector<ShapePart>& out);

// Equal up to rounding, so float noise from composing transforms does not rebuild shapes.
bool sameShape(const std::vector<ShapePart>& a, const std::vector<ShapePart>& b);

} // namespace eng
