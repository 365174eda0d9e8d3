#include "engine/physics/simulation.h"
#include "engine/base/layers.h"
#include "engine/base/object.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// Box2D times every step with its b2Timer (some fourteen clock reads a step) only to fill
// GetProfile(), which we never read; that clock was a quarter of a whole level frame. Defined
// here, in a file every world links, these empty ones take the place of the shared library's
// own: its calls go through the dynamic linker, which binds them to the program's definition.
// A test checks that the profile stays zero after a step. Its members differ by platform
// (the browser build has none), and nothing reads them.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0;
}

namespace eng {

namespace {
// Heavy enough that no dynamic body moves a static or kinematic one noticeably; they are put
// back on their nodes before every step anyway.
constexpr float kImmovableMass = 1e9f;

bool finite(float v) {
    return std::isfinite(v);
}

// The shape is made from these alone, so the same bits give the same shape, a NaN included.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

b2Shape::Type shapeType(ShapePart::Kind kind) {
    static constexpr b2Shape::Type types[] = {b2Shape::e_circle, b2Shape::e_polygon,
                                              b2Shape::e_edge};
    return types[static_cast<size_t>(kind)];
}

// A part into a Box2D shape of its kind, new or held by a fixture.
void writeShape(const ShapePart& part, b2Shape& shape) {
    b2Vec2 pts[ShapePart::kMaxPoints];
    for (int i = 0; i < part.count; ++i)
        pts[i].Set(part.points[i].x, part.points[i].y);
    switch (part.kind) {
    case ShapePart::Kind::Circle: {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = pts[0];
        circle.m_radius = part.radius;
        break;
    }
    case ShapePart::Kind::Polygon:
        static_cast<b2PolygonShape&>(shape).Set(pts, part.count);
        break;
    case ShapePart::Kind::Segment:
        static_cast<b2EdgeShape&>(shape).SetTwoSided(pts[0], pts[1]);
        break;
    }
}

bool samePlacement(const Placement& a, const Placement& b) {
    return a.x == b.x && a.y == b.y && a.origin == b.origin && a.radiusScale == b.radiusScale;
}
} // namespace

Simulation::Simulation() : world_(b2Vec2(0, -9.81f)) {
    filter_.sim = this;
    world_.SetContactFilter(&filter_);
    world_.SetAllowSleeping(false);
    // Time of impact only runs between a moving dynamic body and a static or kinematic Box2D
    // body; with every body dynamic inside it never applies.
    world_.SetContinuousPhysics(false);
}

Simulation::~Simulation() = default;

// ---- bodies ----

int Simulation::newBodySlot(Object& node, Body2D* body) {
    int slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    }
    BodySlot& b = bodies_[slot];
    b.body = body;
    b.node = &node;
    b.nodeRef = Ref<Object>(&node);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    Vec3 p = node.position();
    float a = node.rotation() * kDeg2Rad;
    if (finite(p.x) && finite(p.y) && finite(a)) {
        def.position.Set(p.x, p.y);
        def.angle = a;
    }
    def.allowSleep = false;
    def.gravityScale = 0;
    def.fixedRotation = true;
    b.b2 = world_.CreateBody(&def);
    b.type = body ? body->bodyType : BodyType::Static;
    b.fixedRotation = true;
    b.massDirty = true;
    applySettings(b);
    return slot;
}

void Simulation::freeBody(int slot) {
    BodySlot& b = bodies_[slot];
    for (int c : b.colliders) {
        ColliderSlot& cs = colliders_[c];
        cs.fixtures.clear(); // Box2D destroys them with the body
        cs.body = -1;
        cs.rebuild = true;
    }
    world_.DestroyBody(b.b2);
    b = BodySlot{};
    freeBodies_.push_back(slot);
}

int Simulation::addBody(Body2D& body) {
    Object& node = body.object();
    if (bodyOf_.count(&node)) return -1; // one body per object; a second one stays idle
    int slot = newBodySlot(node, &body);
    bodyOf_[&node] = slot;
    ++bodiesChanged_;
    return slot; // colliders move onto it at the next sync
}

void Simulation::removeBody(int slot) {
    bodyOf_.erase(bodies_[slot].node);
    ++bodiesChanged_;
    freeBody(slot);
}

int Simulation::findBody(const Object* o) const {
    if (bodyOf_.empty()) return -1;
    for (; o; o = o->parent())
        if (auto it = bodyOf_.find(o); it != bodyOf_.end()) return it->second;
    return -1;
}

// The body type as Box2D sees it is always dynamic; what differs is mass, gravity and rotation.
void Simulation::applySettings(BodySlot& b) {
    bool dynamic = b.type == BodyType::Dynamic;
    b.b2->SetFixedRotation(dynamic ? b.fixedRotation : true);
    if (dynamic) {
        b.b2->ResetMassData();
        if (b.b2->GetMass() <= 0) { // no shape with area: weigh one unit, so gravity acts
            b2MassData m;
            m.mass = 1;
            m.center.SetZero();
            m.I = 0;
            b.b2->SetMassData(&m);
        }
    } else {
        b2MassData m;
        m.mass = kImmovableMass;
        m.center.SetZero();
        m.I = 0;
        b.b2->SetMassData(&m);
    }
    b.massDirty = false;
}

void Simulation::syncBody(BodySlot& b) {
    b.moved = false;
    BodyType type = b.body ? b.body->bodyType : BodyType::Static;
    bool fixedRotation = b.body ? b.body->fixedRotation : true;
    if (type != b.type || fixedRotation != b.fixedRotation) {
        bool dynamicChanged = (type == BodyType::Dynamic) != (b.type == BodyType::Dynamic);
        b.type = type;
        b.fixedRotation = fixedRotation;
        applySettings(b); // before the velocities: Box2D clears them on a rotation change
        if (dynamicChanged)
            for (int c : b.colliders)
                refilter(colliders_[c]);
    }

    Vec3 p = b.node->position();
    float angle = b.node->rotation() * kDeg2Rad;
    if (finite(p.x) && finite(p.y) && finite(angle)) {
        const b2Vec2& now = b.b2->GetPosition();
        if (now.x != p.x || now.y != p.y || b.b2->GetAngle() != angle) {
            b.b2->SetTransform(b2Vec2(p.x, p.y), angle);
            b.moved = true;
        }
    }
    b.z = p.z;
    b.before = b.b2->GetPosition();
    b.beforeAngle = b.b2->GetAngle();

    b2Vec2 v(0, 0);
    float w = 0, gravity = 0;
    if (type != BodyType::Static) {
        Body2D& body = *b.body;
        if (finite(body.velocity.x) && finite(body.velocity.y))
            v.Set(body.velocity.x, body.velocity.y);
        if (!fixedRotation && finite(body.angularVelocity)) w = body.angularVelocity * kDeg2Rad;
        if (type == BodyType::Dynamic && finite(body.gravityScale)) gravity = body.gravityScale;
    }
    b.b2->SetLinearVelocity(v);
    b.b2->SetAngularVelocity(w);
    b.b2->SetGravityScale(gravity);
    b.driven = v.x != 0 || v.y != 0 || w != 0;
}

// Static and kinematic bodies sleep through a step unless Box2D has work for them. A sleeper
// is neither solved nor re-tested against other sleepers, while its pairs with dynamic bodies
// (always awake) are still tested. So a body stays awake when it moves by velocity, or when it
// moved or changed shape and some pair of it with another non-dynamic shape could be a
// trigger pair; pairs between two sleepers are those of bodies that stayed put.
void Simulation::settle() {
    int triggers = 0, shapes = 0;
    for (BodySlot& b : bodies_) {
        b.triggers = b.shapes = 0;
        if (!b.node || b.type == BodyType::Dynamic) continue;
        for (int c : b.colliders)
            b.triggers += colliders_[c].trigger ? 1 : 0;
        b.shapes = static_cast<int>(b.colliders.size());
        triggers += b.triggers;
        shapes += b.shapes;
    }
    for (BodySlot& b : bodies_) {
        if (!b.node || b.type == BodyType::Dynamic) continue;
        bool meetsOthers = triggers > b.triggers || (b.triggers > 0 && shapes > b.shapes);
        b.b2->SetAwake(b.driven || (b.moved && meetsOthers));
    }
}

void Simulation::writeBack() {
    for (BodySlot& b : bodies_) {
        if (!b.node || b.type == BodyType::Static) continue;
        const b2Vec2& p = b.b2->GetPosition();
        if (p.x != b.before.x || p.y != b.before.y) b.node->setPosition({p.x, p.y, b.z});
        if (!b.fixedRotation && b.b2->GetAngle() != b.beforeAngle)
            b.node->setRotation(b.b2->GetAngle() * kRad2Deg);
        if (b.type != BodyType::Dynamic) continue; // a kinematic body keeps the velocity it got
        const b2Vec2& v = b.b2->GetLinearVelocity();
        b.body->velocity = {v.x, v.y};
        if (!b.fixedRotation) b.body->angularVelocity = b.b2->GetAngularVelocity() * kRad2Deg;
    }
}

// ---- colliders ----

int Simulation::addCollider(Collider2D& collider) {
    int slot;
    if (!freeColliders_.empty()) {
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        slot = static_cast<int>(colliders_.size());
        colliders_.emplace_back();
    }
    ColliderSlot& c = colliders_[slot];
    c.collider = &collider;
    c.object = &collider.object();
    c.objectRef = Ref<Object>(c.object);
    c.layer = c.object->layer;
    c.trigger = collider.isTrigger;
    c.rebuild = true;
    return slot; // it takes shape at the next sync
}

void Simulation::removeCollider(int slot) {
    endPairsOf(slot);
    detach(slot);
    colliders_[slot] = ColliderSlot{};
    freeColliders_.push_back(slot);
    dispatch();
}

void Simulation::refilter(ColliderSlot& c) {
    if (c.fixtures.empty()) return;
    for (b2Fixture* f : c.fixtures)
        f->Refilter();
    // Refilter queues the proxies for pairing only at the end of the next step; setting the
    // transform makes Box2D pair them at its start, so the change shows in that step.
    BodySlot& b = bodies_[c.body];
    b.b2->SetTransform(b.b2->GetPosition(), b.b2->GetAngle());
    b.moved = true;
}

void Simulation::destroyFixtures(ColliderSlot& c) {
    if (c.body < 0) return;
    b2Body* b2 = bodies_[c.body].b2;
    for (b2Fixture* f : c.fixtures)
        b2->DestroyFixture(f);
    c.fixtures.clear();
    bodies_[c.body].massDirty = true;
}

void Simulation::attach(int collider, int body) {
    ColliderSlot& c = colliders_[collider];
    BodySlot& b = bodies_[body];
    c.body = body;
    b.colliders.push_back(collider);
    c.owner = b.node != c.object ? b.nodeRef : Ref<Object>();
    c.rebuild = true;
}

void Simulation::detach(int collider) {
    ColliderSlot& c = colliders_[collider];
    if (c.body < 0) return;
    destroyFixtures(c);
    BodySlot& b = bodies_[c.body];
    b.colliders.erase(std::find(b.colliders.begin(), b.colliders.end(), collider));
    bool implicit = b.body == nullptr;
    int old = c.body;
    c.body = -1;
    if (implicit) freeBody(old);
}

// Collider space to body space through the local transforms between them, so no world
// coordinates (and their rounding far from the origin) enter the shape. The body's frame has
// its node's position and rotation; its node's scale applies to the shape.
Placement Simulation::placement(const ColliderSlot& c, const BodySlot& b) const {
    Placement p;
    for (const Object* o = c.object; o && o != b.node; o = o->parent()) {
        Vec2 lx = rotated({o->localScale.x, 0}, o->localRotation);
        Vec2 ly = rotated({0, o->localScale.y}, o->localRotation);
        auto linear = [&](Vec2 v) { return lx * v.x + ly * v.y; };
        p.x = linear(p.x);
        p.y = linear(p.y);
        p.origin = linear(p.origin) + o->localPosition.xy();
    }
    Vec3 s = b.node->lossyScale();
    auto scale = [&](Vec2 v) { return Vec2{v.x * s.x, v.y * s.y}; };
    p.x = scale(p.x);
    p.y = scale(p.y);
    p.origin = scale(p.origin);
    Vec3 own = c.object == b.node ? s : c.object->lossyScale();
    p.radiusScale = std::max(std::fabs(own.x), std::fabs(own.y));
    return p;
}

void Simulation::buildFixtures(int collider) {
    ColliderSlot& c = colliders_[collider];
    destroyFixtures(c);
    b2Body* b2 = bodies_[c.body].b2;
    b2FixtureDef def;
    def.density = 1;
    def.isSensor = c.trigger;
    def.userData.pointer = static_cast<uintptr_t>(collider);
    for (const ShapePart& part : c.built) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        b2Shape* shapes[] = {&circle, &polygon, &edge};
        b2Shape* shape = shapes[static_cast<size_t>(part.kind)];
        writeShape(part, *shape);
        def.shape = shape;
        c.fixtures.push_back(b2->CreateFixture(&def));
    }
    bodies_[c.body].massDirty = true;
    bodies_[c.body].moved = true;
    c.rebuild = false;
}

// A growing or shrinking trigger on a body the physics does not move takes its new outline in
// its old fixtures. Such a body's mass is fixed and no solver reads a trigger's contacts, and
// the pairs are read back sorted, so the overlaps come out as after a rebuild; what is saved is
// Box2D dropping and finding again the same pairs on every step of the change.
bool Simulation::reshapeInPlace(ColliderSlot& c) {
    BodySlot& b = bodies_[c.body];
    if (!c.trigger || b.type == BodyType::Dynamic || c.fixtures.size() != c.built.size())
        return false;
    for (size_t i = 0; i < c.built.size(); ++i)
        if (c.fixtures[i]->GetType() != shapeType(c.built[i].kind)) return false;
    for (size_t i = 0; i < c.built.size(); ++i)
        writeShape(c.built[i], *c.fixtures[i]->GetShape());
    b.b2->SetTransform(b.b2->GetPosition(), b.b2->GetAngle()); // refits the broad-phase boxes
    b.moved = true;
    return true;
}

void Simulation::syncCollider(int collider) {
    ColliderSlot& c = colliders_[collider];
    // Which body a shape belongs to changes only with the tree or the set of bodies.
    if (!(c.searched == SceneStamp::now()) || c.searchedBodies != bodiesChanged_) {
        c.found = findBody(c.object);
        c.searched = SceneStamp::now();
        c.searchedBodies = bodiesChanged_;
    }
    int want = c.found;
    if (want < 0) {
        bool ownStatic = c.body >= 0 && bodies_[c.body].body == nullptr;
        want = ownStatic ? c.body : -1;
    }
    if (want < 0 || want != c.body) {
        detach(collider);
        if (want < 0) want = newBodySlot(*c.object, nullptr);
        attach(collider, want);
    }

    if (c.object->layer != c.layer) {
        c.layer = c.object->layer;
        refilter(c);
    }
    if (c.collider->isTrigger != c.trigger) {
        c.trigger = c.collider->isTrigger;
        c.rebuild = true;
    }
    Placement place = placement(c, bodies_[c.body]);
    c.scratchInputs.clear();
    c.collider->shapeInputs(c.scratchInputs);
    if (!c.rebuild && samePlacement(place, c.placed) && sameBits(c.scratchInputs, c.inputs)) return;
    c.placed = place;
    c.inputs.swap(c.scratchInputs);
    c.scratch.clear();
    c.collider->shape(place, c.scratch);
    if (c.rebuild || !sameShape(c.scratch, c.built)) {
        c.built.swap(c.scratch);
        if (c.rebuild || !reshapeInPlace(c)) buildFixtures(collider);
    }
}

void Simulation::sync() {
    for (BodySlot& b : bodies_)
        if (b.node) syncBody(b);
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i].collider) syncCollider(static_cast<int>(i));
    for (BodySlot& b : bodies_)
        if (b.node && b.massDirty) applySettings(b);
    settle();
}

void Simulation::step(float dt) {
    sync();
    world_.Step(dt, 8, 3);
    writeBack();
    collectContacts();
    dispatch();
}

Object* Simulation::objectOf(b2Fixture* f) const {
    return colliders_[slotOf(f)].object;
}

int Simulation::layerOf(b2Fixture* f) const {
    return colliders_[slotOf(f)].layer;
}

bool Simulation::Filter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const ColliderSlot& a = sim->colliders_[slotOf(fa)];
    const ColliderSlot& b = sim->colliders_[slotOf(fb)];
    if (!Layers::collides(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return true;
    // Solid shapes meet only when one of them moves by the physics.
    return sim->bodies_[a.body].type == BodyType::Dynamic ||
           sim->bodies_[b.body].type == BodyType::Dynamic;
}

} // namespace eng
