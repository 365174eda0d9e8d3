/*
 * Supplies each collider kind's authored fields, its shape parts and the numbers those parts
 * depend on. shape() passes local geometry through the Placement and hands it to addCircle,
 * addPolygon or addSegments along with the caller's list. shapeInputs() appends the raw, unplaced
 * numbers, so a field newly used by shape() must be added there too, or changing it would not
 * cause a rebuild.
 */
#include "engine/physics/colliders.h"
#include "engine/assets/fields.h"
#include "engine/base/scene.h"
#include "engine/physics/physics_world.h"
#include <array>

namespace eng {

void EdgeCollider::describe(TypeBuilder<EdgeCollider>& t) {
    // isTrigger is inherited, so &EdgeCollider::isTrigger has the type bool Collider2D::*; the
    // explicit <bool> names the field's type instead of leaving it to be deduced from that.
    t.field("points", &EdgeCollider::points).field<bool>("isTrigger", &EdgeCollider::isTrigger);
}

void PolygonCollider::describe(TypeBuilder<PolygonCollider>& t) {
    t.field("points", &PolygonCollider::points)
        .field<bool>("isTrigger", &PolygonCollider::isTrigger);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size)
        .field("offset", &BoxCollider::offset)
        .field<bool>("isTrigger", &BoxCollider::isTrigger);
}

void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
    t.field("radius", &CircleCollider::radius)
        .field("offset", &CircleCollider::offset)
        .field<bool>("isTrigger", &CircleCollider::isTrigger);
}

void Collider2D::onEnabled() {
    scene().server<PhysicsWorld>().add(*this);
}

void Collider2D::onDisabled() {
    scene().server<PhysicsWorld>().remove(*this);
}

void CircleCollider::shape(const Placement& place, std::vector<ShapePart>& out) const {
    addCircle(place.apply(offset), radius * place.radiusScale, out);
}

void CircleCollider::shapeInputs(std::vector<float>& out) const {
    out.insert(out.end(), {radius, offset.x, offset.y});
}

// The corners run counterclockwise from the lower left in local space: size (2, 1) with no offset
// gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5). Each is placed on its own, after the offset is
// added.
void BoxCollider::shape(const Placement& place, std::vector<ShapePart>& out) const {
    Vec2 h = size * 0.5f;
    std::array<Vec2, 4> corners{
        place.apply(offset + Vec2{-h.x, -h.y}), place.apply(offset + Vec2{h.x, -h.y}),
        place.apply(offset + Vec2{h.x, h.y}), place.apply(offset + Vec2{-h.x, h.y})};
    addPolygon(corners.data(), 4, out);
}

void BoxCollider::shapeInputs(std::vector<float>& out) const {
    out.insert(out.end(), {size.x, size.y, offset.x, offset.y});
}

namespace {
// Appends behind whatever out already holds, as x, y pairs: three points add six floats, and no
// points add none.
void pointInputs(const std::vector<Vec2>& points, std::vector<float>& out) {
    size_t at = out.size();
    out.resize(at + 2 * points.size());
    for (Vec2 p : points) {
        out[at++] = p.x;
        out[at++] = p.y;
    }
}

std::vector<Vec2> placed(const Placement& place, const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points)
        out.push_back(place.apply(p));
    return out;
}
} // namespace

void PolygonCollider::shape(const Placement& place, std::vector<ShapePart>& out) const {
    std::vector<Vec2> p = placed(place, points);
    addPolygon(p.data(), static_cast<int>(p.size()), out);
}

void PolygonCollider::shapeInputs(std::vector<float>& out) const {
    pointInputs(points, out);
}

void EdgeCollider::shape(const Placement& place, std::vector<ShapePart>& out) const {
    std::vector<Vec2> p = placed(place, points);
    addSegments(p.data(), static_cast<int>(p.size()), out);
}

void EdgeCollider::shapeInputs(std::vector<float>& out) const {
    pointInputs(points, out);
}

} // namespace eng
