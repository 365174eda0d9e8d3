/*
 * Checks single tweens: when they read their start value, how they ease, loop, pause and end, and
 * what happens when two drive one property. Each test makes tweens on a target, steps the world by
 * frames and compares the property with a value worked out by hand. The start value is read when a
 * tween begins to run, not when it is made, so changes made in between count. Tweens can be ended
 * by completion, by a kill or by the loss of their target.
 */
#include "engine/anim/tweener.h"
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
struct TweenTest : ::testing::Test {
    Harness h;
    Tweener& tw = h.world().tweens();
    Object* o = h.world().create("Target");
};
} // namespace

TEST_F(TweenTest, StartsFromTheValueAtItsStartNotAtItsCreation) {
    tw.localMoveX(o, 10, 1).setEase(Ease::Linear);
    o->localPosition.x = 4; // changed after creation, before the first update
    h.step(30, 1.0f / 60);
    // Half of the way from 4 to 10 is 7; a start value read at creation would give 5.
    EXPECT_NEAR(o->localPosition.x, 7, 1e-4);

    Object* d = h.world().create("Delayed");
    tw.localMoveX(d, 10, 1).setEase(Ease::Linear).setDelay(0.5f);
    h.step(15, 1.0f / 60);
    d->localPosition.x = 6; // during the delay
    // The 60 frames so far make 1 s, of which 0.5 s was delay. The tween is therefore halfway from
    // 6 to 10, at 8.
    h.step(45, 1.0f / 60);
    EXPECT_NEAR(d->localPosition.x, 8, 1e-3);
    h.step(60);
    EXPECT_FLOAT_EQ(d->localPosition.x, 10);
}

TEST_F(TweenTest, DefaultEaseIsQuadraticOut) {
    tw.localMoveX(o, 1, 1);
    h.step(30, 1.0f / 60);
    // Quadratic out at half time is 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(o->localPosition.x, 0.75f, 1e-4);
}

TEST_F(TweenTest, ZeroLengthAloneAppliesInsideTheCallAndCompletesOnTheNextUpdate) {
    bool completed = false;
    // The value is set before scale() returns, but onComplete is attached only after that, so
    // completion has to wait for the next update or the callback would be missed.
    Tween t = tw.scale(o, 3, 0).onComplete([&] { completed = true; });
    EXPECT_EQ(o->localScale, (Vec3{3, 3, 3}));
    EXPECT_FALSE(completed);
    h.step();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.active());
}

TEST_F(TweenTest, ZeroLengthInASequenceAppliesWhenReachedOnTheNextUpdate) {
    std::vector<float> seen;
    auto s = tw.chain();
    // The callback follows the zero-length move at the same time of 0, and must already see the 5
    // that the move has set.
    s.append(tw.localMoveX(o, 5, 0)).appendCallback([&] { seen.push_back(o->localPosition.x); });
    s.appendInterval(0.5f).append(tw.localMoveX(o, 9, 0));
    EXPECT_EQ(o->localPosition.x, 0); // not at once
    h.step();
    EXPECT_EQ(o->localPosition.x, 5);
    EXPECT_EQ(seen, (std::vector<float>{5}));
    // With the first frame this is about 0.42 s, still inside the interval; the next run goes past
    // 0.5 s and reaches the second move.
    h.run(0.4f);
    EXPECT_EQ(o->localPosition.x, 5);
    h.run(0.2f);
    EXPECT_EQ(o->localPosition.x, 9);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
    Object* real = h.world().create("Real");
    tw.localMoveX(o, 1, 1);
    tw.localMoveX(real, 1, 1).setRealTime();
    h.world().time().timeScale = 0;
    h.step(120);
    EXPECT_EQ(o->localPosition.x, 0);
    EXPECT_EQ(real->localPosition.x, 1);
    h.world().time().timeScale = 1;
    // 61 frames are just over the full second. The scaled tween still needs all of it, as the 2 s
    // at scale 0 did not count for it.
    h.step(61);
    EXPECT_EQ(o->localPosition.x, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    bool completed = false;
    Tween t = tw.localMoveX(o, 1, 1).onComplete([&] { completed = true; });
    auto s = tw.chain();
    s.append(tw.scale(h.world().create("Other"), 2, 1));
    h.step(10);
    h.world().destroy(o);
    h.world().destroy(h.world().findByName("Other"));
    h.step(100);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(s.active()); // its step's target went away, so the sequence finishes early
    // Neither the tweens nor the sequence may stay behind in the tweener after their targets are
    // gone.
    EXPECT_EQ(tw.running(), 0u);
}

TEST_F(TweenTest, OverlappingTweensOnOnePropertyLastMadeWins) {
    tw.localMoveX(o, -5, 1);
    tw.localMoveX(o, 5, 1);
    h.step(30);
    EXPECT_GT(o->localPosition.x, 0);
}

TEST_F(TweenTest, OverlappingTweensBothRunAndTheOlderGoesOnAfterTheNewerEnds) {
    tw.localMoveX(o, -5, 2).setEase(Ease::Linear);
    tw.localMoveX(o, 5, 1).setEase(Ease::Linear);
    h.step(30, 1.0f / 60);
    EXPECT_NEAR(o->localPosition.x, 2.5f, 0.05f); // the newer one updates last
    h.step(60, 1.0f / 60);
    // After 1.5 s of its 2 the older tween is at -5 * 0.75 = -3.75. It kept its own start of 0 and
    // its own clock while the newer one was writing over its result.
    EXPECT_NEAR(o->localPosition.x, -3.75f, 0.05f); // the older one was not killed
    EXPECT_EQ(tw.running(), 1u);
}

TEST_F(TweenTest, YoyoLoopsRunBackAndEndAtTheStartAfterAnEvenCount) {
    tw.localMoveX(o, 2, 1).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
    // 1.5 s is one full run to 2 and half of the way back, so x is 1. The 31 frames after it pass
    // the end of the second loop at 2 s.
    h.step(90, 1.0f / 60);
    EXPECT_NEAR(o->localPosition.x, 1, 1e-3);
    h.step(31, 1.0f / 60);
    EXPECT_EQ(o->localPosition.x, 0);
}

TEST_F(TweenTest, PauseKillAndAwaitCompletion) {
    struct Waiter : Behaviour {
        bool done = false;
        // The tween handle is taken by value, so the coroutine holds its own copy while it is
        // suspended.
        Task wait(Tween t) {
            co_await t.untilDone();
            done = true;
        }
    };
    Registry::get().add<Waiter>("TweenWaiter");
    Tween t = tw.localMoveX(o, 1, 0.5f);
    auto* w = o->add<Waiter>();
    w->startSequence(w->wait(t));
    t.pause();
    h.step(60);
    EXPECT_EQ(o->localPosition.x, 0);
    // A paused tween is not done, so the waiter must still be suspended after a full second.
    EXPECT_FALSE(w->done);
    t.play();
    h.run(0.6f);
    EXPECT_EQ(o->localPosition.x, 1);
    // One more frame gives the waiting coroutine its chance to resume after the tween has ended.
    h.step();
    EXPECT_TRUE(w->done);

    Tween k = tw.localMoveY(o, 1, 1);
    h.step(10);
    k.kill();
    float y = o->localPosition.y;
    h.step(60);
    EXPECT_EQ(o->localPosition.y, y);
}
