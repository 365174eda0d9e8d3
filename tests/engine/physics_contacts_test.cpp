#include "physics_helpers.h"
#include <functional>
#include <gtest/gtest.h>

using namespace physics_test;

TEST(PhysicsContacts, StaysStartTheStepAfterTheBeginAndLastWhileOverlapping) {
    Lines log;
    Harness h;
    Object* area = circle(h.world(), "Area", {0, 0}, 1, true);
    Object* mover = circle(h.world(), "Mover", {-3, 0}, 0.5f, false);
    body(mover, BodyType::Dynamic, {10, 0}); // 0.2 units a step
    listen(area, log);

    size_t seen = 0;
    std::vector<Lines> steps;
    for (int i = 0; i < 40; ++i) {
        h.step(1, kStep);
        steps.push_back(since(log, seen));
    }
    size_t first = 0;
    while (first < steps.size() && steps[first].empty())
        ++first;
    ASSERT_LT(first, steps.size());
    EXPECT_EQ(steps[first], (Lines{"Area begin Mover"}));
    size_t i = first + 1;
    for (; i < steps.size() && steps[i] == Lines{"Area stay Mover"}; ++i) {
    }
    // Overlapping while the centres are closer than 1.5: about fifteen steps of 0.2.
    EXPECT_GE(i - first, 14u);
    EXPECT_LE(i - first, 16u);
    ASSERT_LT(i, steps.size());
    EXPECT_EQ(steps[i], (Lines{"Area end Mover"}));
    for (++i; i < steps.size(); ++i)
        EXPECT_TRUE(steps[i].empty());
}

TEST(PhysicsContacts, StaysComeOncePerFixedStep) {
    Lines log;
    Harness h;
    listen(circle(h.world(), "Area", {0, 0}, 1, true), log);
    circle(h.world(), "Still", {0.5f, 0}, 0.2f, false);
    h.step(1, kStep); // begins
    size_t seen = log.size();
    h.step(1, 3 * kStep);
    EXPECT_EQ(since(log, seen), (Lines(3, "Area stay Still")));
}

// Each way of taking a shape away ends its overlap, and both sides hear of it.
TEST(PhysicsContacts, SwitchingOffDeactivatingOrDestroyingEndsOverlaps) {
    struct Case {
        const char* name;
        std::function<void(World&, Object*)> takeAway;
        bool atOnce; // the ends are called inside the call that takes the shape away
    };
    const Case cases[] = {
        {"collider off", [](World&, Object* o) { o->get<CircleCollider>()->setEnabled(false); },
         true},
        {"object inactive", [](World&, Object* o) { o->setActive(false); }, true},
        {"parent inactive", [](World&, Object* o) { o->parent()->setActive(false); }, true},
        {"destroyed", [](World& w, Object* o) { w.destroy(o); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines log;
        Harness h;
        Object* area = circle(h.world(), "Area", {0, 0}, 1, true);
        Object* holder = h.world().create("Holder");
        Object* visitor = circle(h.world(), "Visitor", {0.2f, 0}, 0.2f, false, holder);
        listen(area, log);
        listen(visitor, log);
        h.step(2, kStep);
        ASSERT_EQ(log, (Lines{"Area begin Visitor", "Visitor begin Area", "Area stay Visitor",
                              "Visitor stay Area"}));
        log.clear();

        c.takeAway(h.world(), visitor);
        Lines expected{"Area end Visitor", "Visitor end Area"};
        if (!c.atOnce) {
            EXPECT_TRUE(log.empty());
            h.step(1, kStep); // the frame's step still sees it; it goes at the end of the frame
            expected.insert(expected.begin(), {"Area stay Visitor", "Visitor stay Area"});
        }
        EXPECT_EQ(log, expected);
        log.clear();
        h.step(3, kStep);
        EXPECT_TRUE(log.empty());
    }
}

TEST(PhysicsContacts, SwitchingBackOnBeginsAgain) {
    Lines log;
    Harness h;
    listen(circle(h.world(), "Area", {0, 0}, 1, true), log);
    Object* visitor = circle(h.world(), "Visitor", {0, 0}, 0.2f, false);
    h.step(1, kStep);
    visitor->setActive(false);
    visitor->setActive(true);
    log.clear();
    h.step(2, kStep);
    EXPECT_EQ(log, (Lines{"Area begin Visitor", "Area stay Visitor"}));
}

// A collider without a body of its own (on a child of the body's object) reports to its own
// object and to the body's; the other side hears of the child.
TEST(PhysicsContacts, CallsReachTheChildColliderAndTheBodyOwner) {
    Lines log;
    Harness h;
    Object* player = h.world().create("Player");
    body(player, BodyType::Dynamic);
    Object* sensor = circle(h.world(), "Sensor", {0, 0}, 0.3f, true, player);
    Object* area = circle(h.world(), "Area", {0, 0}, 1, true);
    for (Object* o : {player, sensor, area})
        listen(o, log);
    h.step(1, kStep);
    EXPECT_EQ(log, (Lines{"Sensor begin Area", "Player begin Area", "Area begin Sensor"}));

    // A collider on the body's own object reports once, to that object.
    log.clear();
    player->add<CircleCollider>()->radius = 0.2f;
    h.step(1, kStep);
    EXPECT_EQ(log, (Lines{"Area begin Player", "Player begin Area", "Sensor stay Area",
                          "Player stay Area", "Area stay Sensor"}));
}

TEST(PhysicsContacts, EndsReachTheBodyOwnerWhenItGoesInactive) {
    Lines log;
    Harness h;
    Object* player = h.world().create("Player");
    body(player, BodyType::Dynamic);
    circle(h.world(), "Sensor", {0, 0}, 0.3f, true, player);
    listen(player, log);
    circle(h.world(), "Area", {0, 0}, 1, true);
    h.step(1, kStep);
    log.clear();
    player->setActive(false); // the body goes before or after its child's shape
    EXPECT_EQ(log, (Lines{"Player end Area"}));
}

TEST(PhysicsContacts, DisablingTheBodyKeepsTheOverlapGoing) {
    Lines log;
    Harness h;
    Object* player = h.world().create("Player");
    Body2D* rb = body(player, BodyType::Dynamic);
    circle(h.world(), "Sensor", {0, 0}, 0.3f, true, player);
    listen(circle(h.world(), "Area", {0, 0}, 1, true), log);
    h.step(1, kStep);
    rb->setEnabled(false); // the shape becomes a static one of its own
    h.step(1, kStep);
    rb->setEnabled(true);
    h.step(1, kStep);
    EXPECT_EQ(log, (Lines{"Area begin Sensor", "Area stay Sensor", "Area stay Sensor"}));
}

TEST(PhysicsContacts, TheLayerTableDecidesWhichShapesMeet) {
    struct Restore {
        ~Restore() { Layers::setCollides(20, 21, true); }
    } restore;
    Lines log;
    Harness h;
    Layers::define(20, "PhysicsTestA");
    Layers::define(21, "PhysicsTestB");
    Layers::setCollides(20, 21, false);
    Object* area = circle(h.world(), "Area", {0, 0}, 1, true);
    area->layer = 20;
    Object* visitor = circle(h.world(), "Visitor", {0, 0}, 0.2f, false);
    visitor->layer = 21;
    listen(area, log);
    h.step(2, kStep);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(h.world().physics().overlapPoint({0, 0}, 1u << 20), std::vector<Object*>{area});

    visitor->layer = 20; // a layer change takes effect at the next step
    h.step(1, kStep);
    EXPECT_EQ(log, (Lines{"Area begin Visitor"}));
    visitor->layer = 21;
    h.step(1, kStep);
    EXPECT_EQ(log.back(), "Area end Visitor");
}

// Contact calls may deactivate and destroy anything, their own object included.
TEST(PhysicsContacts, CallsMayDeactivateAndDestroy) {
    struct Eater : Behaviour {
        std::vector<std::string>* out = nullptr;
        void onTriggerBegin(Object& other) override {
            out->push_back("eat " + other.name);
            world().destroy(&other);
            other.setActive(false);
            object().setActive(false);
        }
        void onTriggerEnd(Object& other) override { out->push_back("end " + other.name); }
    };
    Registry::get().add<Eater>("ContactEater");
    Lines log;
    Harness h;
    Object* mouth = circle(h.world(), "Mouth", {0, 0}, 1, true);
    mouth->add<Eater>()->out = &log;
    for (int i = 0; i < 3; ++i)
        circle(h.world(), "Food" + std::to_string(i), {0.1f * static_cast<float>(i), 0}, 0.1f,
               true);
    h.step(3, kStep);
    // The mouth is gone before the other pieces are served: their begins are never called,
    // so neither are their ends.
    EXPECT_EQ(log, (Lines{"eat Food0", "end Food0"}));
    EXPECT_EQ(h.world().findByName("Food0"), nullptr);
    EXPECT_EQ(h.world().findByName("Mouth"), nullptr);
}
