// One frame of a scene of moving shapes through the bridge, against Box2D stepping the same
// bodies on its own, at 100, 500, 2,000 and 4,000 shapes. Half the shapes are dynamic bodies
// with trigger circles moving by velocity and bouncing off the edges of the field; the other
// half are circles without a body circling points of the field by their transforms, the way
// orbits and tweens move things. The field grows with the count (40 x 40 for 500), so about a
// quarter of it is covered at every size and the overlaps per shape stay alike.
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cmath>
#include <random>

namespace {

constexpr float kRadius = 0.5f;
constexpr float kStep = eng::Time::kFixedStep;

struct Start {
    eng::Vec2 position, velocity, centre;
    float degreesPerSecond;
};

float halfField(int shapes) {
    return 20 * std::sqrt(static_cast<float>(shapes) / 500);
}

// The same starting layout for both sides; the first half are the movers.
std::vector<Start> layout(int shapes) {
    std::mt19937 rng(7);
    float half = halfField(shapes);
    std::uniform_real_distribution<float> field(-half, half), speed(-3, 3), radius(1, 5),
        turn(20, 90);
    std::vector<Start> out;
    for (int i = 0; i < shapes; ++i) {
        eng::Vec2 centre{field(rng), field(rng)};
        out.push_back(
            {{centre.x + radius(rng), centre.y}, {speed(rng), speed(rng)}, centre, turn(rng)});
    }
    return out;
}

// Turns back at the edges of the field.
eng::Vec2 bounced(eng::Vec2 p, eng::Vec2 v, float half) {
    if ((p.x > half && v.x > 0) || (p.x < -half && v.x < 0)) v.x = -v.x;
    if ((p.y > half && v.y > 0) || (p.y < -half && v.y < 0)) v.y = -v.y;
    return v;
}

struct Bounce : eng::Behaviour {
    eng::Body2D* rb = nullptr;
    float half = 0;
    void tick() override { rb->velocity = bounced(object().position().xy(), rb->velocity, half); }
};
[[maybe_unused]] const bool kBounceKnown = (eng::Registry::get().add<Bounce>("Bounce"), true);

struct Circle : eng::Behaviour {
    eng::Vec3 centre;
    float degreesPerSecond = 0;
    void tick() override {
        object().rotateAround(centre, degreesPerSecond * world().time().deltaTime);
    }
};
[[maybe_unused]] const bool kCircleKnown = (eng::Registry::get().add<Circle>("Circle"), true);

// Every mover listens, as the game's pickups and areas do.
struct Touches : eng::Behaviour {
    int64_t* count = nullptr;
    void onTriggerBegin(eng::Object&) override { ++*count; }
    void onTriggerStay(eng::Object&) override { ++*count; }
    void onTriggerEnd(eng::Object&) override { ++*count; }
};
[[maybe_unused]] const bool kTouchesKnown = (eng::Registry::get().add<Touches>("Touches"), true);

void BM_PhysicsWorldFrame(benchmark::State& state) {
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    int shapes = static_cast<int>(state.range(0)), movers = shapes / 2;
    std::vector<Start> starts = layout(shapes);
    int64_t touches = 0;
    for (int i = 0; i < shapes; ++i) {
        const Start& s = starts[static_cast<size_t>(i)];
        eng::Object* o = world.create(i < movers ? "Mover" : "Circler");
        o->localPosition = {s.position.x, s.position.y, 0};
        auto* shape = o->add<eng::CircleCollider>();
        shape->radius = kRadius;
        if (i < movers) {
            shape->isTrigger = true;
            auto* rb = o->add<eng::Body2D>();
            rb->velocity = s.velocity;
            auto* bounce = o->add<Bounce>();
            bounce->rb = rb;
            bounce->half = halfField(shapes);
            o->add<Touches>()->count = &touches;
        } else {
            auto* c = o->add<Circle>();
            c->centre = {s.centre.x, s.centre.y, 0};
            c->degreesPerSecond = s.degreesPerSecond;
        }
    }
    for (int i = 0; i < 10; ++i)
        world.frame(kStep); // past the first steps, where every pair begins
    touches = 0;
    for (auto _ : state)
        world.frame(kStep);
    state.counters["calls/frame"] =
        benchmark::Counter(static_cast<double>(touches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsWorldFrame)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

// The bridge's fixed step alone on the same scene, the motion done by the loop: what the
// bridge adds to Box2D without the rest of the frame.
void BM_PhysicsBridgeStep(benchmark::State& state) {
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    int shapes = static_cast<int>(state.range(0)), movers = shapes / 2;
    float half = halfField(shapes);
    std::vector<Start> starts = layout(shapes);
    std::vector<eng::Object*> objects;
    std::vector<eng::Body2D*> bodies;
    for (int i = 0; i < shapes; ++i) {
        const Start& s = starts[static_cast<size_t>(i)];
        eng::Object* o = world.create(i < movers ? "Mover" : "Circler");
        o->localPosition = {s.position.x, s.position.y, 0};
        auto* shape = o->add<eng::CircleCollider>();
        shape->radius = kRadius;
        shape->isTrigger = i < movers;
        bodies.push_back(i < movers ? o->add<eng::Body2D>() : nullptr);
        if (i < movers) bodies.back()->velocity = s.velocity;
        objects.push_back(o);
    }
    auto frame = [&] {
        for (int i = 0; i < shapes; ++i) {
            eng::Object* o = objects[static_cast<size_t>(i)];
            const Start& s = starts[static_cast<size_t>(i)];
            if (eng::Body2D* rb = bodies[static_cast<size_t>(i)])
                rb->velocity = bounced(o->position().xy(), rb->velocity, half);
            else
                o->rotateAround({s.centre.x, s.centre.y, 0}, s.degreesPerSecond * kStep);
        }
        world.physics().step(kStep);
    };
    for (int i = 0; i < 10; ++i)
        frame();
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_PhysicsBridgeStep)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

// Box2D on its own: the movers as dynamic bodies with sensors, the circlers as kinematic
// bodies put in place by SetTransform every step, the same bounce and turn done directly.
void BM_Box2DStepAlone(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    int shapes = static_cast<int>(state.range(0)), movers = shapes / 2;
    float half = halfField(shapes);
    std::vector<Start> starts = layout(shapes);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < shapes; ++i) {
        const Start& s = starts[static_cast<size_t>(i)];
        b2BodyDef def;
        def.type = i < movers ? b2_dynamicBody : b2_kinematicBody;
        def.position.Set(s.position.x, s.position.y);
        def.linearVelocity.Set(s.velocity.x, s.velocity.y);
        def.fixedRotation = true;
        b2Body* b = world.CreateBody(&def);
        if (i >= movers) b->SetLinearVelocity(b2Vec2(0, 0));
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.isSensor = i < movers;
        b->CreateFixture(&fixture);
        bodies.push_back(b);
    }
    auto frame = [&] {
        for (int i = 0; i < shapes; ++i) {
            b2Body* b = bodies[static_cast<size_t>(i)];
            const Start& s = starts[static_cast<size_t>(i)];
            b2Vec2 p = b->GetPosition();
            if (i < movers) {
                eng::Vec2 v =
                    bounced({p.x, p.y}, {b->GetLinearVelocity().x, b->GetLinearVelocity().y}, half);
                b->SetLinearVelocity(b2Vec2(v.x, v.y));
            } else {
                eng::Vec2 off =
                    eng::rotated(eng::Vec2{p.x, p.y} - s.centre, s.degreesPerSecond * kStep);
                b->SetTransform(b2Vec2(s.centre.x + off.x, s.centre.y + off.y), 0);
            }
        }
        world.Step(kStep, 8, 3);
    };
    for (int i = 0; i < 10; ++i)
        frame();
    for (auto _ : state)
        frame();
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        touching += c->IsTouching() ? 1 : 0;
    state.counters["touching"] = touching;
}
BENCHMARK(BM_Box2DStepAlone)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
