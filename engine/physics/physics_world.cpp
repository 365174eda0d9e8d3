/*
 * Connects scene components and behaviour queries to the Simulation that owns the Box2D world.
 * Bodies and colliders carry their slot number, with -1 meaning not added, so repeated adds and
 * removes do nothing. The queries call sync() before they touch Box2D, and filter fixtures by
 * layer mask. The overlap queries gather candidates by bounding box, test them exactly and reduce
 * them to distinct objects, while raycast() keeps the nearest hit.
 */
#include "engine/physics/physics_world.h"
#include "engine/physics/simulation.h"
#include <algorithm>
#include <cmath>

namespace eng {

PhysicsWorld::PhysicsWorld(Scene&) : sim_(std::make_unique<Simulation>()) {}
// Defined here because destroying the unique_ptr needs the full Simulation type, which this file
// includes.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    sim_->step(dt);
}

b2World& PhysicsWorld::box2d() {
    return sim_->box2d();
}

void PhysicsWorld::add(Body2D& body) {
    if (body.slot_ < 0) body.slot_ = sim_->addBody(body);
}

void PhysicsWorld::remove(Body2D& body) {
    if (body.slot_ < 0) return;
    sim_->removeBody(body.slot_);
    body.slot_ = -1;
}

void PhysicsWorld::add(Collider2D& collider) {
    if (collider.slot_ < 0) collider.slot_ = sim_->addCollider(collider);
}

void PhysicsWorld::remove(Collider2D& collider) {
    if (collider.slot_ < 0) return;
    int slot = collider.slot_;
    // Cleared before the removal, which can call trigger-end handlers: a handler that disables
    // this same collider then finds -1 and returns, so the slot is not removed twice.
    collider.slot_ = -1;
    sim_->removeCollider(slot);
}

namespace {
// Layer 3 matches mask 8, since 8 >> 3 is 1. The range check comes first because shifting a 32-bit
// value by 32 or more, or by a negative count, is undefined; such layers match no mask.
bool inMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// Collects the fixtures whose box meets the query's box, for an exact test after.
struct Gather : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// Several fixtures can lead to one object, as when a concave polygon is cut into triangles, so
// each object is kept once, at its first place in collider order. The caller's hits are sorted in
// place.
std::vector<Object*> objectsOf(const Simulation& sim, std::vector<b2Fixture*>& hits) {
    // Fixture order in the tree depends on its history; collider order does not.
    std::sort(hits.begin(), hits.end(), [](b2Fixture* a, b2Fixture* b) {
        return a->GetUserData().pointer < b->GetUserData().pointer;
    });
    std::vector<Object*> out;
    for (b2Fixture* f : hits) {
        Object* o = sim.objectOf(f);
        if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}
} // namespace

std::vector<Object*> PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) {
    sim_->sync();
    b2Vec2 p(point.x, point.y);
    Gather g;
    b2AABB box;
    // The small margin only widens the search for candidates; TestPoint below decides with the
    // exact point. Box2D's edge shapes contain no point, so they never match here.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    sim_->box2d().QueryAABB(&g, box);
    std::vector<b2Fixture*> hits;
    for (b2Fixture* f : g.found)
        if (inMask(layerMask, sim_->layerOf(f)) && f->TestPoint(p)) hits.push_back(f);
    return objectsOf(*sim_, hits);
}

std::vector<Object*> PhysicsWorld::overlapCircle(Vec2 centre, float radius, uint32_t layerMask) {
    // Written as a negation so that NaN is refused along with negative radii; a radius of zero is
    // allowed.
    if (!(radius >= 0)) return {};
    sim_->sync();
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = radius;
    Gather g;
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(radius, radius);
    box.upperBound = circle.m_p + b2Vec2(radius, radius);
    sim_->box2d().QueryAABB(&g, box);
    // The circle's centre is already in world coordinates, so it needs no transform of its own.
    b2Transform identity;
    identity.SetIdentity();
    std::vector<b2Fixture*> hits;
    for (b2Fixture* f : g.found) {
        if (!inMask(layerMask, sim_->layerOf(f))) continue;
        const b2Shape* s = f->GetShape();
        // One touching child is enough, and stopping there lists the fixture once.
        for (int32 child = 0; child < s->GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, s, child, identity, f->GetBody()->GetTransform())) {
                hits.push_back(f);
                break;
            }
    }
    return objectsOf(*sim_, hits);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                                uint32_t layerMask) {
    Vec2 d = direction.normalized();
    bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(d.x) &&
                  std::isfinite(d.y) && std::isfinite(maxDistance);
    // The direction's length is irrelevant, as (0, 5) and (0, 1) cast the same ray, but zero is
    // refused because Box2D needs a ray with some length.
    if (!finite || d == Vec2{} || !(maxDistance > 0)) return std::nullopt;
    sim_->sync();
    // Box2D reports fixtures in no particular order. Returning t shortens the ray to that hit, so
    // after one at 0.8 and another at 0.3 the last one stored is the nearest.
    struct Nearest : b2RayCastCallback {
        const Simulation* sim;
        uint32_t mask;
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            if (!inMask(mask, sim->layerOf(f))) return -1; // look through it
            fixture = f;
            point = p;
            normal = n;
            fraction = t;
            return t; // only nearer hits from here on
        }
    } nearest;
    nearest.sim = sim_.get();
    nearest.mask = layerMask;
    b2Vec2 from(origin.x, origin.y);
    b2Vec2 to(origin.x + d.x * maxDistance, origin.y + d.y * maxDistance);
    sim_->box2d().RayCast(&nearest, from, to);
    if (!nearest.fixture) return std::nullopt;
    // The fraction is of the whole ray and d has unit length, so 0.3 of a maxDistance of 20 is 6
    // units.
    return RaycastHit{sim_->objectOf(nearest.fixture),
                      {nearest.point.x, nearest.point.y},
                      {nearest.normal.x, nearest.normal.y},
                      nearest.fraction * maxDistance};
}

} // namespace eng
