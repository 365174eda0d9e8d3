/*
 * Checks how bodies move their objects, by stepping a Harness world one fixed step per frame and
 * comparing positions with hand-worked values. A step is 0.02 seconds, so 50 steps are one second
 * and a speed reads directly as a distance. Two small behaviours move objects through their
 * transforms in the same frames, to show that physics adds to such moves instead of overwriting
 * them. Contacts are observed through the shared log of calls.
 */
#include "engine/physics/physics_world.h"
#include "physics_helpers.h"
#include <box2d/box2d.h>
#include <gtest/gtest.h>

using namespace physics_test;

namespace {
// Turns its object about a centre every frame and pulls it inward by velocity, the way the
// player orbits a black hole.
struct Orbit : Behaviour {
    Vec3 centre;
    float degreesPerSecond = 30;
    float inward = 1;
    void tick() override {
        // The turn comes first, so the direction below is taken from the new position and the pull
        // stays radial.
        object().rotateAround(centre, degreesPerSecond * world().time().deltaTime);
        Vec2 d = (centre.xy() - object().position().xy()).normalized();
        object().get<Body2D>()->velocity = d * inward;
    }
};
// The comma expression makes the registration an initializer, so it runs with the statics, ahead
// of the test that adds an Orbit.
[[maybe_unused]] const bool kOrbitKnown = (Registry::get().add<Orbit>("Orbit"), true);

struct Lift : Behaviour {
    float perSecond = 0.5f;
    // This changes the local position, so on a child the parent's turn and scale would apply to
    // the move.
    void tick() override { object().localPosition.y += perSecond * world().time().deltaTime; }
};
[[maybe_unused]] const bool kLiftKnown = (Registry::get().add<Lift>("Lift"), true);
} // namespace

TEST(PhysicsMotion, VelocityWritesBackAndComposesWithTransformMoves) {
    Harness h;
    Object* o = h.world().create("Ball");
    o->localPosition = {0, 0, 4};
    Body2D* rb = body(o, BodyType::Dynamic, {1, 0});
    o->add<Lift>();
    h.step(50, kStep);
    // x comes from the velocity, 1 for one second, and y from Lift, 0.5 for the same second.
    // Losing either would mean the write-back replaced the other's move.
    EXPECT_NEAR(o->position().x, 1.0f, 1e-4);
    EXPECT_NEAR(o->position().y, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(o->position().z, 4); // depth is kept
    EXPECT_EQ(rb->velocity, (Vec2{1, 0}));
}

TEST(PhysicsMotion, OrbitOnTheNodeAndRadialVelocityComposeLikeThePlayer) {
    Harness h;
    Object* p = h.world().create("Player");
    p->localPosition = {3, 0, 0};
    body(p, BodyType::Dynamic);
    circle(h.world(), "Hole", {0, 0}, 0.1f, true);
    p->add<Orbit>();
    h.step(50, kStep);
    Vec2 at = p->position().xy();
    // One second at 1 inward takes the radius from 3 to 2, while the turn brings the angle to 30
    // degrees.
    EXPECT_NEAR(at.length(), 2.0f, 0.03f);
    EXPECT_NEAR(std::atan2(at.y, at.x) * kRad2Deg, 30.0f, 1.0f);
}

TEST(PhysicsMotion, ABodyUnderATurnedScaledParentWritesBackInWorldSpace) {
    Harness h;
    Object* parent = h.world().create("Parent");
    parent->localPosition = {5, 5, 0};
    parent->localRotation = 90;
    parent->localScale = {2, 2, 1};
    Object* child = h.world().create("Child", parent);
    // Scaled by 2 and turned by 90 degrees, (1, 0) becomes (0, 2), which is added to the parent's
    // (5, 5).
    child->localPosition = {1, 0, 0}; // world (5, 7)
    body(child, BodyType::Dynamic, {1, 0});
    parent->add<Lift>(); // the parent rises 0.5 a second by its transform
    h.step(50, kStep);
    // The velocity is in world space, so x goes from 5 to 6. The parent's rise of 0.5 carries the
    // child from y = 7 to 7.5.
    EXPECT_NEAR(child->position().x, 6.0f, 1e-3);
    EXPECT_NEAR(child->position().y, 7.5f, 1e-3);
}

TEST(PhysicsMotion, EachBodyTypeMovesItsOwnWay) {
    struct Case {
        const char* name;
        BodyType type;
        float gravityScale;
        Vec2 expected;
    };
    const Case cases[] = {
        {"dynamic", BodyType::Dynamic, 0, {2, 0}},
        {"dynamic falling", BodyType::Dynamic, 1, {2, -0.5f * 9.81f}},
        {"kinematic ignores gravity", BodyType::Kinematic, 1, {2, 0}},
        {"static stays", BodyType::Static, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Object* o = h.world().create("Body");
        Body2D* rb = body(o, c.type, {2, 0});
        rb->gravityScale = c.gravityScale;
        h.step(50, kStep);
        EXPECT_NEAR(o->position().x, c.expected.x, 1e-3);
        // The wide tolerance is needed for the falling case. Box2D updates the speed before the
        // position, so 50 steps fall 9.81 * 0.0004 * 1275, about 5.003, against the exact 4.905.
        EXPECT_NEAR(o->position().y, c.expected.y, 0.1);
        // Gravity changes a dynamic body's velocity. The other types must keep the value they were
        // given, even the static one that does not move.
        if (c.type != BodyType::Dynamic) {
            EXPECT_EQ(rb->velocity, (Vec2{2, 0}));
        }
    }
}

TEST(PhysicsMotion, RotationFollowsAngularVelocityOnlyWhenFree) {
    Harness h;
    Object* fixed = h.world().create("Fixed");
    // fixedRotation is left at its default here, which must hold the angle at 0 despite the spin.
    body(fixed, BodyType::Dynamic)->angularVelocity = 90;
    Object* free = h.world().create("Free");
    Body2D* rb = body(free, BodyType::Dynamic);
    rb->fixedRotation = false;
    rb->angularVelocity = 90;
    h.step(50, kStep);
    EXPECT_FLOAT_EQ(fixed->rotation(), 0);
    EXPECT_NEAR(free->rotation(), 90, 0.1);
    EXPECT_NEAR(rb->angularVelocity, 90, 1e-3);
}

TEST(PhysicsMotion, SolidShapesStopADynamicBodyAndCannotBePushed) {
    Lines log;
    Harness h;
    Object* wall = h.world().create("Wall");
    wall->localPosition = {2, 0, 0};
    wall->add<BoxCollider>()->size = {0.5f, 4};
    Object* ball = circle(h.world(), "Ball", {0, 0}, 0.25f, false);
    Body2D* rb = body(ball, BodyType::Dynamic, {3, 0});
    Object* pusher = circle(h.world(), "Pusher", {2, 3}, 0.25f, false);
    body(pusher, BodyType::Kinematic, {0, -3}); // passes through the wall: neither is dynamic
    listen(wall, log);
    listen(ball, log);
    h.step(100, kStep);
    // The log is counted, not compared whole: the pusher passes y = 0 with its centre about 0.5
    // from the resting ball's, the sum of their radii, so a hit between those two may be logged as
    // well.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wall hit Ball"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Ball hit Wall"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wall hit Pusher"), 0);
    // The wall's left face is at 1.75, so the ball's centre stops near 1.5, with 0.01 to spare.
    // Unhindered, it would reach 6.
    EXPECT_LT(ball->position().x, 2 - 0.25f - 0.25f + 0.01f);
    EXPECT_LT(rb->velocity.x, 0.01f); // the collision took its speed
    EXPECT_EQ(wall->position(), (Vec3{2, 0, 0}));
    EXPECT_NEAR(pusher->position().y, 3 - 6, 1e-3);
}

TEST(PhysicsMotion, ChangingTheBodyTypeTakesEffectAtTheNextStep) {
    Lines log;
    Harness h;
    Object* wall = h.world().create("Wall");
    wall->localPosition = {2, 0, 0};
    wall->add<BoxCollider>()->size = {0.5f, 4};
    listen(wall, log);
    Object* ball = circle(h.world(), "Ball", {0, 0}, 0.25f, false);
    Body2D* rb = body(ball, BodyType::Kinematic, {3, 0});
    h.step(10, kStep); // x = 0.6, still short of the wall
    EXPECT_TRUE(log.empty());
    // A plain field write with no call to the world, so the next step has to notice it. Still
    // kinematic, the ball would pass the wall unreported.
    rb->bodyType = BodyType::Dynamic;
    h.step(40, kStep);
    EXPECT_EQ(log, (Lines{"Wall hit Ball"}));
    EXPECT_LT(ball->position().x, 1.51f);
}

TEST(PhysicsMotion, AKinematicBodyPushesADynamicOneAndKeepsItsSpeed) {
    Harness h;
    Object* pusher = circle(h.world(), "Pusher", {0, 0}, 0.5f, false);
    Body2D* k = body(pusher, BodyType::Kinematic, {2, 0});
    Object* ball = circle(h.world(), "Ball", {2, 0}, 0.5f, false);
    body(ball, BodyType::Dynamic);
    h.step(50, kStep);
    EXPECT_NEAR(pusher->position().x, 2, 1e-3);
    EXPECT_EQ(k->velocity, (Vec2{2, 0}));
    // The pusher ends at x = 2 and the radii add up to 1, so the ball must be near 3 or beyond.
    EXPECT_GT(ball->position().x, 2.9f);
}

TEST(PhysicsMotion, TimeScaleZeroRunsNoSteps) {
    Lines log;
    Harness h;
    listen(circle(h.world(), "Area", {1, 0}, 0.5f, true), log);
    Object* ball = circle(h.world(), "Ball", {0, 0}, 0.1f, false);
    body(ball, BodyType::Dynamic, {1, 0});
    h.world().time().timeScale = 0;
    h.step(100, kStep);
    EXPECT_EQ(ball->position().x, 0);
    EXPECT_TRUE(log.empty());
    h.world().time().timeScale = 1;
    h.step(50, kStep);
    // Exactly one second of travel: the 100 paused frames must not be saved up and run later.
    EXPECT_NEAR(ball->position().x, 1, 1e-4);
    EXPECT_FALSE(log.empty());
}

// Box2D's profiling clock is switched off by our own empty b2Timer. A crowd of touching
// bodies makes each step long enough that a working clock would read more than zero.
TEST(PhysicsMotion, Box2dProfileStaysZeroAfterAStep) {
    Harness h;
    // Twenty columns by fifteen rows, 0.05 apart with a radius of 0.25, so neighbours overlap from
    // the start.
    for (int i = 0; i < 300; ++i) {
        Object* o = circle(h.world(), "Ball",
                           {0.05f * static_cast<float>(i % 20), 0.05f * static_cast<float>(i / 20)},
                           0.25f, false);
        body(o, BodyType::Dynamic, {1, 0});
    }
    h.step(3, kStep);
    const b2Profile& p = h.world().physics().box2d().GetProfile();
    for (float part : {p.step, p.collide, p.solve, p.solveInit, p.solveVelocity, p.solvePosition,
                       p.broadphase, p.solveTOI})
        EXPECT_EQ(part, 0.0f);
}
