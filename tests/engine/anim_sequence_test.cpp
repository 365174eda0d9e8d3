/*
 * Checks sequences of tween steps, plus shakes and paths, by building them on one target object
 * and advancing a harness world by seconds or frames. Steps are placed first and the clock moves
 * afterwards, because a sequence takes no new steps once it has begun. Callbacks made by the
 * fixture append names to a shared list, so a test can compare which ones ran and in what order.
 */
#include "engine/anim/tweener.h"
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
struct TweenSequence : ::testing::Test {
    Harness h;
    Tweener& tw = h.world().tweens();
    Object* o = h.world().create("Target");
    std::vector<std::string> events;
    // The returned callback keeps its own copy of the text but only a pointer to the fixture, so
    // it may run only while the fixture lives.
    std::function<void()> note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};
} // namespace

TEST_F(TweenSequence, StepsRunInTimeOrderAndEachTweenStartsWhenReached) {
    // The steps lie at 0 to 1 s (move), 1 s (callback), 1 to 1.5 s (interval) and 1.5 to 2.5 s
    // (move back). The callback inserted at 0.25 s falls inside that span, so it does not lengthen
    // the sequence, and it fires first although it was added last.
    auto s = tw.chain();
    s.append(tw.localMoveX(o, 2, 1).setEase(Ease::Linear))
        .appendCallback(note("moved"))
        .appendInterval(0.5f)
        .append(tw.localMoveX(o, 0, 1).setEase(Ease::Linear)) // from 2, where the first left it
        .insertCallback(0.25f, note("early"))
        .onComplete(note("done"));
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    h.run(0.5f);
    EXPECT_NEAR(o->localPosition.x, 1, 1e-3);
    EXPECT_EQ(events, (std::vector<std::string>{"early"}));
    h.run(1.0f); // 1.5 s: the interval has just ended
    EXPECT_EQ(o->localPosition.x, 2);
    h.run(0.5f); // 2.0 s: halfway back
    EXPECT_NEAR(o->localPosition.x, 1, 2e-2);
    h.run(0.6f);
    EXPECT_EQ(o->localPosition.x, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "moved", "done"}));
    EXPECT_FALSE(s.active());
}

TEST_F(TweenSequence, InsertRunsATweenAlongsideTheOthers) {
    Object* p = h.world().create("Other");
    auto s = tw.chain();
    // The inserted tween runs from 0.5 to 1.5 s, past the end of the first at 1 s, so the duration
    // is the later end and not the sum of 2.
    s.append(tw.localMoveX(o, 1, 1)).insert(0.5f, tw.localMoveY(p, 1, 1));
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);
    h.run(0.75f);
    EXPECT_GT(o->localPosition.x, 0);
    EXPECT_GT(p->localPosition.y, 0);
    h.run(0.8f);
    EXPECT_EQ(p->localPosition.y, 1);
}

TEST_F(TweenSequence, PausedStaysPausedUntilResumedAndKillStopsEverything) {
    auto s = tw.chain();
    s.append(tw.localMoveX(o, 1, 1).setEase(Ease::Linear)).appendCallback(note("end"));
    h.run(0.5f);
    s.pause();
    float x = o->localPosition.x;
    h.run(3);
    EXPECT_EQ(o->localPosition.x, x);
    EXPECT_TRUE(s.active());
    EXPECT_FALSE(s.isPlaying());
    s.play();
    // Half a second was played before the pause, so 0.6 s more passes the end at 1 s. The 3 s
    // spent paused do not count.
    h.run(0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"end"}));

    auto k = tw.chain();
    k.append(tw.localMoveY(o, 1, 1)).appendCallback(note("never")).onComplete(note("never"));
    h.run(0.5f);
    // Killing ends the sequence without its remaining callback and without onComplete; either one
    // would add "never" to the list.
    k.kill();
    float y = o->localPosition.y;
    h.run(1);
    EXPECT_EQ(o->localPosition.y, y);
    EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

TEST_F(TweenSequence, ACallbackMayPauseOrKillItsOwnSequence) {
    auto s = tw.chain();
    // Both callbacks are due at time 0, so the pause has to take effect between two steps of the
    // same update. After play() the sequence goes on with the second step; repeating the first
    // would pause it again. The lambda refers to the local s, which must outlive the steps.
    s.appendCallback([&] { s.pause(); }).appendCallback(note("after pause"));
    h.step(5);
    EXPECT_TRUE(events.empty());
    s.play();
    h.step();
    EXPECT_EQ(events, (std::vector<std::string>{"after pause"}));

    auto k = tw.chain();
    k.appendCallback([&] { k.kill(); }).appendCallback(note("after kill"));
    h.step(5);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenSequence, StepsAddedAfterTheSequenceStartedAreIgnored) {
    auto s = tw.chain();
    s.appendInterval(1);
    h.step();
    s.appendCallback(note("late"));
    h.run(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequence, ShakeMovesAndEndsExactlyAtTheStart) {
    o->localPosition = {1.25f, -3.5f, -10};
    Vec3 start = o->localPosition;
    tw.shake(o, 0.3f, 1, 3, 90);
    float furthest = 0;
    // Thirty frames of 1/60 s make 0.5 s, enough to cover the 0.3 s shake and some frames after
    // it. The offset may reach 1 unit but stays in x and y, and the end must equal the start
    // exactly, with no rounding left over.
    for (int i = 0; i < 30; ++i) {
        h.step();
        furthest = std::max(furthest, (o->localPosition - start).length());
        EXPECT_EQ(o->localPosition.z, start.z);
    }
    EXPECT_GT(furthest, 0.3f);
    EXPECT_LE(furthest, 1.0f + 1e-4f);
    EXPECT_EQ(o->localPosition, start);
}

TEST_F(TweenSequence, PathPassesThroughItsPointsAtConstantSpeed) {
    // From (0,0) to (2,0) then (2,2): 4 units in 2 seconds.
    tw.path(o, {{2, 0, 0}, {2, 2, 0}}, 2, {.orient = true});
    // At 2 units a second, 1 s reaches the corner at (2,0) and 1.5 s is halfway up the second leg,
    // where the object faces along +y, which is 90 degrees.
    h.run(1);
    EXPECT_NEAR(o->position().x, 2, 2e-2);
    EXPECT_NEAR(o->position().y, 0, 2e-2);
    h.run(0.5f);
    EXPECT_NEAR(o->position().y, 1, 2e-2);
    EXPECT_NEAR(o->rotation(), 90, 1);
    h.run(0.6f);
    EXPECT_EQ(o->position(), (Vec3{2, 2, 0}));

    Object* c = h.world().create("Closed");
    c->localPosition = {1, 1, 0};
    // Closing the path adds a last leg back to the object's own start, so it ends at (1,1) and not
    // at the last listed point.
    tw.path(c, {{3, 1, 0}, {3, 3, 0}, {1, 3, 0}}, 1, {.type = PathType::Smooth, .closed = true});
    h.run(0.5f);
    EXPECT_GT((c->position() - Vec3{1, 1, 0}).length(), 1);
    h.run(0.6f);
    EXPECT_EQ(c->position(), (Vec3{1, 1, 0}));
}
