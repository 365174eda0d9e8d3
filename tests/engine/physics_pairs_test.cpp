#include "physics_helpers.h"
#include <gtest/gtest.h>
#include <optional>

using namespace physics_test;

namespace {
// Moves its object by its transform every frame, the way tweens, orbits and scripts do.
struct Slide : Behaviour {
    Vec2 perSecond;
    void tick() override {
        Vec3 p = object().position();
        float dt = world().time().deltaTime;
        object().setPosition({p.x + perSecond.x * dt, p.y + perSecond.y * dt, p.z});
    }
};
[[maybe_unused]] const bool kSlideKnown = (Registry::get().add<Slide>("Slide"), true);

enum class Move { Transform, Velocity, Parent };

struct Case {
    const char* name;
    std::optional<BodyType> mover; // none: a shape without a body
    std::optional<BodyType> area;
    bool moverTrigger;
    Move move;
};
} // namespace

// Every kind of pair the levels rely on is reported, whichever side moves and however.
TEST(PhysicsPairs, EveryPairKindBeginsAndEnds) {
    const Case cases[] = {
        {"node moved by transform vs static area", std::nullopt, std::nullopt, false,
         Move::Transform},
        {"moving area vs static area", std::nullopt, std::nullopt, true, Move::Transform},
        {"kinematic barrier by transform vs black hole area", BodyType::Kinematic, std::nullopt,
         false, Move::Transform},
        {"kinematic barrier by velocity vs static body area", BodyType::Kinematic, BodyType::Static,
         false, Move::Velocity},
        {"kinematic vs kinematic", BodyType::Kinematic, BodyType::Kinematic, false, Move::Velocity},
        {"static body moved by transform vs area", BodyType::Static, std::nullopt, false,
         Move::Transform},
        {"food moved by transform vs portal", BodyType::Dynamic, std::nullopt, false,
         Move::Transform},
        {"follow box moved with its parent vs camera target", std::nullopt, std::nullopt, true,
         Move::Parent},
        {"dynamic by velocity vs kinematic area", BodyType::Dynamic, BodyType::Kinematic, false,
         Move::Velocity},
    };
    const Vec2 speed{5, 0}; // 0.1 units a frame
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines log;
        Harness h;
        Object* area = circle(h.world(), "Area", {0, 0}, 1, true);
        if (c.area) body(area, *c.area);
        listen(area, log);

        Object* holder = c.move == Move::Parent ? h.world().create("Holder") : nullptr;
        Object* mover = circle(h.world(), "Mover", {-3, 0}, 0.5f, c.moverTrigger, holder);
        if (c.mover) body(mover, *c.mover, c.move == Move::Velocity ? speed : Vec2{});
        if (c.move == Move::Transform) mover->add<Slide>()->perSecond = speed;
        if (c.move == Move::Parent) holder->add<Slide>()->perSecond = speed;

        h.step(120, kStep); // from x = -3 to x = 9
        auto at = [&](const std::string& line) {
            return std::find(log.begin(), log.end(), line) - log.begin();
        };
        long begin = at("Area begin Mover"), end = at("Area end Mover");
        ASSERT_LT(begin, static_cast<long>(log.size()));
        ASSERT_LT(end, static_cast<long>(log.size()));
        EXPECT_LT(begin, end);
        // Inside while the centres are within 1.5: thirty frames of 0.1.
        EXPECT_NEAR(end - begin - 1, 29, 1);
        EXPECT_GT(mover->position().x, 8.0f);
    }
}

// A shape moved by its transform sleeps in Box2D while nothing non-dynamic could pair with
// it; an area added later still meets it.
TEST(PhysicsPairs, AnAreaAddedLaterMeetsShapesThatWereMovingAlone) {
    Lines log;
    Harness h;
    Object* mover = circle(h.world(), "Mover", {-3, 0}, 0.5f, false);
    mover->add<Slide>()->perSecond = {5, 0};
    h.step(10, kStep); // at x = -2, nothing to meet
    Object* area = circle(h.world(), "Area", {0, 0}, 1, true);
    listen(area, log);
    h.step(10, kStep);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Area begin Mover");
    h.step(30, kStep);
    EXPECT_EQ(log.back(), "Area end Mover");
}
