#include "engine/assets/template_reader.h"
#include "physics_helpers.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace physics_test;

namespace {
bool hit(World& w, Vec2 p) {
    return !w.physics().overlapPoint(p).empty();
}

struct Grow : Behaviour {
    float perSecond = 1;
    void tick() override {
        float s = object().localScale.x + perSecond * world().time().deltaTime;
        object().localScale = {s, s, 1};
    }
};
[[maybe_unused]] const bool kGrowKnown = (Registry::get().add<Grow>("Grow"), true);
} // namespace

TEST(PhysicsShapes, SizesFollowTheLossyScaleAndTheTransformsBetweenShapeAndBody) {
    Harness h;
    World& w = h.world();
    Object* parent = w.create("Parent");
    parent->localScale = {2, 2, 1};
    circle(w, "Round", {0, 0}, 0.5f, true, parent); // radius 1 in the world
    EXPECT_TRUE(hit(w, {0.9f, 0}));
    EXPECT_FALSE(hit(w, {1.1f, 0}));

    // A box on a turned, stretched child of a body: 1 x 1 scaled to 4 x 1, turned upright.
    Object* rig = w.create("Rig");
    rig->localPosition = {10, 0, 0};
    body(rig, BodyType::Kinematic);
    Object* arm = w.create("Arm", rig);
    arm->localPosition = {0, 3, 0};
    arm->localRotation = 90;
    arm->localScale = {4, 1, 1};
    arm->add<BoxCollider>();
    EXPECT_TRUE(hit(w, {10, 4.9f}));
    EXPECT_TRUE(hit(w, {10.4f, 1.1f}));
    EXPECT_FALSE(hit(w, {10.6f, 3}));
    EXPECT_FALSE(hit(w, {10, 5.1f}));

    // Moving the body's node carries the child's shape along, before any step.
    rig->localPosition = {20, 0, 0};
    EXPECT_TRUE(hit(w, {20, 4.9f}));
    EXPECT_FALSE(hit(w, {10, 4.9f}));
}

// A wave grows from nothing: no shape at scale 0 (Box2D would reject it), then an overlap.
TEST(PhysicsShapes, AShapeGrowingFromZeroScaleBeginsOverlapping) {
    Lines log;
    Harness h;
    Object* wave = h.world().create("Wave");
    wave->localScale = {0, 0, 1};
    wave->add<BoxCollider>()->isTrigger = true;
    wave->add<Grow>()->perSecond = 2;
    listen(wave, log);
    circle(h.world(), "Player", {1.5f, 0}, 0.25f, false);
    h.step(30, kStep);
    EXPECT_TRUE(log.empty()); // edge at 0.6
    h.step(40, kStep);        // edge well past 1.25
    EXPECT_EQ(log.front(), "Wave begin Player");
}

TEST(PhysicsShapes, PolygonsMayBeConcaveOrHaveManyCorners) {
    Harness h;
    World& w = h.world();
    Object* l = w.create("L");
    l->add<PolygonCollider>()->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    EXPECT_TRUE(hit(w, {2.5f, 0.5f}));
    EXPECT_TRUE(hit(w, {0.5f, 2.5f}));
    EXPECT_FALSE(hit(w, {2, 2})); // the notch

    Object* round = w.create("Round");
    round->localPosition = {10, 0, 0};
    auto* p = round->add<PolygonCollider>();
    for (int i = 0; i < 16; ++i) {
        float a = static_cast<float>(i) * 2 * kPi / 16;
        p->points.push_back({std::cos(a), std::sin(a)});
    }
    EXPECT_TRUE(hit(w, {10, 0}));
    EXPECT_TRUE(hit(w, {10.9f, 0}));
    EXPECT_FALSE(hit(w, {11.1f, 0}));

    // Degenerate outlines give no shape rather than a failure.
    w.create("Line")->add<PolygonCollider>()->points = {{0, 5}, {1, 5}, {2, 5}};
    w.create("Dot")->add<PolygonCollider>()->points = {{0, 7}, {0, 7}, {0, 7}};
    // A notch whose corners nearly meet across it: Box2D would merge them and give up.
    w.create("Notch")->add<PolygonCollider>()->points = {
        {0, 9}, {1, 9.01f}, {0.002f, 9.001f}, {-1, 9.01f}};
    EXPECT_FALSE(hit(w, {1, 5}));
    h.step(1, kStep);
}

// A trigger that grows and shrinks on a body the physics does not move keeps its fixtures; on
// a dynamic body it is rebuilt. Either way it must meet its neighbours at the same steps, also
// those it reaches only far outside where it started. It grows faster than Box2D's margin
// around each of two shapes, so a stale box would show as a late begin.
TEST(PhysicsShapes, AReshapedTriggerMeetsTheSameNeighboursKeptOrRebuilt) {
    auto run = [](BodyType type) {
        Lines log;
        Harness h;
        World& w = h.world();
        Object* wave = circle(w, "Wave", {0, 0}, 0.5f, true);
        body(wave, type)->gravityScale = 0;
        auto* grow = wave->add<Grow>();
        grow->perSecond = 25;
        listen(wave, log);
        circle(w, "Near", {1.2f, 0}, 0.2f, true); // a trigger with no body of its own
        Object* ball = circle(w, "Ball", {0, 2.5f}, 0.25f, false);
        body(ball, BodyType::Dynamic)->gravityScale = 0;
        circle(w, "Far", {-4, 0}, 0.3f, true);
        h.step(15, kStep); // to a radius of 4.25
        grow->perSecond = -25;
        h.step(15, kStep); // back to 0.5
        return log;
    };
    Lines kept = run(BodyType::Kinematic);
    EXPECT_EQ(kept, run(BodyType::Dynamic));
    for (const char* other : {"Near", "Ball", "Far"}) {
        EXPECT_EQ(std::count(kept.begin(), kept.end(), std::string("Wave begin ") + other), 1)
            << other;
        EXPECT_EQ(std::count(kept.begin(), kept.end(), std::string("Wave end ") + other), 1)
            << other;
    }
}

// Parts are kept while nothing they are made from changes; every such change must show.
TEST(PhysicsShapes, AKeptShapeFollowsEveryChangeOfItsCollider) {
    Harness h;
    World& w = h.world();
    Object* round = circle(w, "Round", {0, 0}, 0.5f, true);
    auto* c = round->get<CircleCollider>();
    h.step(1, kStep);
    EXPECT_FALSE(hit(w, {0.8f, 0}));
    c->radius = 1;
    EXPECT_TRUE(hit(w, {0.8f, 0}));
    c->offset = {5, 0};
    EXPECT_FALSE(hit(w, {0.8f, 0}));
    EXPECT_TRUE(hit(w, {5.8f, 0}));

    Object* crate = w.create("Crate");
    crate->localPosition = {0, 10, 0};
    auto* box = crate->add<BoxCollider>();
    h.step(1, kStep);
    EXPECT_FALSE(hit(w, {1, 10}));
    box->size = {3, 1};
    EXPECT_TRUE(hit(w, {1, 10}));
    box->offset = {0, 2};
    EXPECT_FALSE(hit(w, {1, 10}));
    EXPECT_TRUE(hit(w, {1, 12}));

    Object* wedge = w.create("Wedge");
    wedge->localPosition = {0, 20, 0};
    auto* poly = wedge->add<PolygonCollider>();
    poly->points = {{0, 0}, {1, 0}, {0, 1}};
    h.step(1, kStep);
    EXPECT_FALSE(hit(w, {1.5f, 20.2f}));
    poly->points[1] = {2, 0}; // same count, one corner moved
    EXPECT_TRUE(hit(w, {1.5f, 20.2f}));
    poly->points.push_back({-1, 0.5f});
    EXPECT_TRUE(hit(w, {-0.5f, 20.4f}));

    Object* wall = w.create("Wall");
    wall->localPosition = {0, 30, 0};
    auto* edge = wall->add<EdgeCollider>();
    h.step(1, kStep);
    EXPECT_FALSE(w.physics().raycast({3, 31}, {0, -1}, 5).has_value());
    edge->points = {{-5, 0}, {5, 0}};
    EXPECT_TRUE(w.physics().raycast({3, 31}, {0, -1}, 5).has_value());
}

// The placement between a shape and its body changes without the body or the shape moving:
// a child turned, moved or scaled under the body, or the body's node scaled.
TEST(PhysicsShapes, AKeptShapeFollowsTheTransformsBetweenItAndItsBody) {
    Harness h;
    World& w = h.world();
    Object* rig = w.create("Rig");
    body(rig, BodyType::Kinematic);
    Object* arm = w.create("Arm", rig);
    arm->localPosition = {0, 3, 0};
    arm->add<BoxCollider>()->size = {4, 1};
    h.step(1, kStep);
    EXPECT_TRUE(hit(w, {1.9f, 3}));
    arm->localRotation = 90;
    EXPECT_FALSE(hit(w, {1.9f, 3}));
    EXPECT_TRUE(hit(w, {0, 4.9f}));
    EXPECT_TRUE(hit(w, {0, 1.5f}));
    arm->localPosition = {0, 6, 0}; // now from 4 to 8
    EXPECT_FALSE(hit(w, {0, 1.5f}));
    EXPECT_TRUE(hit(w, {0, 7.9f}));
    arm->localScale = {2, 1, 1}; // from 2 to 10
    EXPECT_TRUE(hit(w, {0, 9.9f}));
    rig->localScale = {1, 2, 1}; // the arm's offset and length double: from 4 to 20
    EXPECT_TRUE(hit(w, {0, 19.9f}));
    EXPECT_FALSE(hit(w, {0, 3}));

    // A circle's radius follows its own object's lossy scale, through a grandparent too.
    Object* holder = w.create("Holder");
    holder->localPosition = {30, 0, 0};
    Object* ball = circle(w, "Ball", {30, 0}, 0.5f, true, holder);
    h.step(1, kStep);
    EXPECT_FALSE(hit(w, {31, 0}));
    holder->localScale = {3, 3, 1};
    EXPECT_TRUE(hit(w, {31, 0}));
    ball->localScale = {0.1f, 0.1f, 1};
    EXPECT_FALSE(hit(w, {31, 0}));
}

TEST(PhysicsShapes, AnEdgeStopsABodyFromEitherSide) {
    for (float side : {-1.0f, 1.0f}) {
        Harness h;
        Object* floor = h.world().create("Floor");
        floor->add<EdgeCollider>()->points = {{-5, 0}, {0, 0}, {5, 0}};
        Object* ball = circle(h.world(), "Ball", {0, side}, 0.25f, false);
        body(ball, BodyType::Dynamic, {0, -2 * side});
        h.step(50, kStep);
        EXPECT_GT(ball->position().y * side, 0.2f);
    }
}

TEST(PhysicsQueries, PointCircleAndRayHonourTheLayerMask) {
    Harness h;
    World& w = h.world();
    Object* near = circle(w, "Near", {3, 0}, 0.5f, true);
    Object* far = circle(w, "Far", {6, 0}, 0.5f, false);
    far->layer = 5;
    Object* moved = circle(w, "Moved", {0, 10}, 0.5f, false);

    EXPECT_EQ(w.physics().overlapCircle({4.5f, 0}, 1.1f), (std::vector<Object*>{near, far}));
    EXPECT_EQ(w.physics().overlapCircle({4.5f, 0}, 1.1f, 1u << 5), (std::vector<Object*>{far}));
    EXPECT_TRUE(w.physics().overlapCircle({4.5f, 0}, 0.9f).empty());

    auto ray = w.physics().raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object, near); // triggers are hit
    EXPECT_NEAR(ray->distance, 2.5f, 1e-4);
    EXPECT_NEAR(ray->normal.x, -1, 1e-4);
    ray = w.physics().raycast({0, 0}, {1, 0}, 10, 1u << 5);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object, far);
    EXPECT_FALSE(w.physics().raycast({0, 0}, {1, 0}, 2));
    EXPECT_FALSE(w.physics().raycast({0, 0}, {0, 0}, 10));
    EXPECT_FALSE(w.physics().raycast({std::nanf(""), 0}, {1, 0}, 10));

    // Nodes moved since the last step are seen where they are now.
    moved->localPosition = {0, -10, 0};
    EXPECT_EQ(w.physics().overlapPoint({0, -10}), (std::vector<Object*>{moved}));
    EXPECT_TRUE(w.physics().overlapPoint({0, 10}).empty());
}

TEST(PhysicsTemplates, ComponentsAreAuthoredByNameAndCloned) {
    Harness h;
    TemplateReader reader(h.world().assets());
    auto proto = reader.build(Json::parse(R"({
        "name": "Barrier",
        "components": [
            {"type": "Body2D", "bodyType": 1, "velocity": [1, 2], "gravityScale": 0.5,
             "angularVelocity": 10, "fixedRotation": false},
            {"type": "CircleCollider", "radius": 0.3, "offset": [0, 1], "isTrigger": true},
            {"type": "BoxCollider", "size": [2, 3], "offset": [1, 0], "enabled": false},
            {"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]]},
            {"type": "EdgeCollider", "points": [[0, 0], [1, 1]], "isTrigger": true}
        ]})"),
                              "inline", "Barrier");
    Object* o = h.world().instantiate(*proto);
    auto* rb = o->get<Body2D>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->bodyType, BodyType::Kinematic);
    EXPECT_EQ(rb->velocity, (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(rb->gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(rb->angularVelocity, 10);
    EXPECT_FALSE(rb->fixedRotation);
    auto* c = o->get<CircleCollider>();
    EXPECT_FLOAT_EQ(c->radius, 0.3f);
    EXPECT_EQ(c->offset, (Vec2{0, 1}));
    EXPECT_TRUE(c->isTrigger);
    auto* box = o->get<BoxCollider>();
    EXPECT_EQ(box->size, (Vec2{2, 3}));
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(o->get<PolygonCollider>()->points.size(), 3u);
    EXPECT_TRUE(o->get<EdgeCollider>()->isTrigger);
    EXPECT_EQ(h.world().physics().overlapPoint({0, 1.2f}), (std::vector<Object*>{o}));
    EXPECT_TRUE(h.world().physics().overlapPoint({2.5f, 1.4f}).empty()); // the box is off

    // Defaults as documented.
    Body2D fresh;
    EXPECT_EQ(fresh.bodyType, BodyType::Dynamic);
    EXPECT_EQ(fresh.gravityScale, 0);
    EXPECT_TRUE(fresh.fixedRotation);
}
