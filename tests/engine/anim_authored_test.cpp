/*
 * Checks the tweens and the path animation authored in the test asset "anim/Flare". The fixture
 * gives each test a fresh world and its own clone; the test then advances time by hand and
 * compares alpha, scale or position with the values expected at that moment. Pausing, stopping,
 * discarding and replaying are covered as well.
 */
#include "engine/anim/path_animation.h"
#include "engine/anim/tween_animation.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
struct AuthoredTweens : ::testing::Test {
    static WorldConfig config() {
        WorldConfig c = Harness::defaults();
        c.assetRoot = GD_TEST_DATA;
        return c;
    }
    // The harness must be declared before flare, whose initializer already uses its world.
    Harness h{config()};
    Object* flare = h.world().instantiate("anim/Flare");
    float alpha() const { return flare->get<SpriteRenderer>()->color.a; }
};
} // namespace

TEST_F(AuthoredTweens, PlaysAtStartAndPausesStopsAndDiscards) {
    ASSERT_TRUE(flare);
    auto* anim = flare->get<TweenAnimation>();
    h.step(); // started this frame
    h.run(0.5f);
    EXPECT_NEAR(alpha(), 0.6f, 0.02f);
    h.run(1.0f); // yoyo: on its way back up
    // With the turn at 1 s, the moments 0.5 s and 1.5 s lie equally far from it, hence the same
    // alpha twice.
    EXPECT_NEAR(alpha(), 0.6f, 0.02f);

    anim->pause();
    float held = alpha();
    h.run(1);
    // Exact equality, unlike the tolerances above: a paused tween may not move the value at all.
    EXPECT_EQ(alpha(), held);

    anim->stop(); // back to the start value, paused
    EXPECT_EQ(alpha(), 1);
    h.run(0.5f);
    EXPECT_EQ(alpha(), 1);
    anim->play();
    h.run(0.5f);
    EXPECT_NEAR(alpha(), 0.6f, 0.02f);

    anim->discard();
    held = alpha();
    // Playing after a discard must neither move the alpha nor report a running tween.
    anim->play();
    h.run(1);
    EXPECT_EQ(alpha(), held);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AuthoredTweens, WithoutAutoKillAFinishedTweenReplaysFromItsFirstStart) {
    Object* grow = flare->find("Grow");
    auto* anim = grow->get<TweenAnimation>();
    h.run(1);
    EXPECT_EQ(grow->localScale, (Vec3{1, 1, 1})); // no autoPlay
    anim->play();
    h.run(0.6f);
    EXPECT_EQ(grow->localScale, (Vec3{2, 2, 1}));
    // The tween has to be over within the 0.6 s, so that the next play() is a replay and not a
    // resume.
    EXPECT_FALSE(anim->isPlaying());
    anim->play(); // from the first start value again, not from 2
    h.run(0.6f);
    EXPECT_EQ(grow->localScale, (Vec3{2, 2, 1}));
}

TEST_F(AuthoredTweens, PathRunsThroughLocalWaypointsAndClosesTheLoop) {
    Object* food = flare->find("Food");
    flare->setPosition({10, 0, 0}); // local waypoints follow the parent
    h.step();
    h.run(1); // a quarter of a 4-unit square: at the first waypoint
    // World x 12 is the parent's 10 plus the waypoint's local 2.
    EXPECT_NEAR(food->position().x, 12, 0.05f);
    EXPECT_NEAR(food->position().y, 0, 0.05f);
    // Three more seconds complete the four-second loop, so the object is back at its local start
    // (1, 0).
    h.run(3);
    EXPECT_NEAR(food->localPosition.x, 1, 0.05f);
    EXPECT_NEAR(food->localPosition.y, 0, 0.05f);
    food->get<PathAnimation>()->pause();
    Vec3 held = food->localPosition;
    h.run(2);
    EXPECT_EQ(food->localPosition, held);
}
