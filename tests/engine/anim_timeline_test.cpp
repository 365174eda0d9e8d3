/*
 * Plays the timeline of a stage instantiated from the test data and checks what it does to the
 * stage's objects: activation, property values, method calls and sound cues. Each test steps the
 * world once so that the player starts, then calls play() and lets frames pass. What lies at time
 * 0 is applied inside play() itself, and later items fire as the time passes them. The calls are
 * counted by a behaviour on the stage's panel, which shows whether an event was repeated or
 * missed.
 */
#include "engine/anim/timeline_player.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
struct Receiver : Behaviour {
    int wins = 0;
    void ShowWin() { ++wins; }
};

struct Timelines : ::testing::Test {
    // This runs before the first fixture is built, so the type and its method are already known by
    // name when the stage is instantiated and the timeline looks up "ShowWin".
    static void SetUpTestSuite() {
        Registry::get().add<Receiver>("Receiver").method("ShowWin", &Receiver::ShowWin);
    }
    static WorldConfig config() {
        WorldConfig c = Harness::defaults();
        c.assetRoot = GD_TEST_DATA;
        return c;
    }
    // The members below depend on each other in this order: the world, the stage in it, then the
    // parts found on the stage.
    Harness h{config()};
    Object* stage = h.world().instantiate("anim/Stage");
    TimelinePlayer* player = stage->get<TimelinePlayer>();
    Object* tip = stage->find("Tip");
    int wins() const { return stage->find("Panel")->get<Receiver>()->wins; }
    // Asks for play before every frame, the way a countdown does.
    void playEachFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            player->play();
            h.step();
        }
    }
};
} // namespace

TEST_F(Timelines, PlayEveryFrameDoesNotRestart) {
    h.step(); // let it start
    playEachFrame(93);
    // 93 frames of 1/60 s are 1.55 s, just past the event at 1.5. A play() that restarted would
    // keep the time near 0 and count the first event again and again.
    EXPECT_NEAR(player->time(), 1.55f, 1e-3);
    EXPECT_EQ(player->state(), TimelinePlayer::State::Playing);
    EXPECT_EQ(wins(), 2); // the event at 0 and the one at 1.5, once each
}

TEST_F(Timelines, PlayThenPauseEveryFrameHolds) {
    h.step();
    playEachFrame(30);
    float held = player->time();
    for (int i = 0; i < 60; ++i) {
        player->play();
        // The pause comes before the step, so the play() just above it never gets a frame to
        // advance in, and the held time must match exactly.
        player->pause();
        h.step();
    }
    EXPECT_EQ(player->time(), held);
    EXPECT_EQ(player->state(), TimelinePlayer::State::Paused);
    playEachFrame(30); // resumes where it was held
    EXPECT_NEAR(player->time(), held + 0.5f, 1e-3);
}

TEST_F(Timelines, ActivationSpansAndPropertyKeys) {
    h.step();
    player->play();
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(tip->localPosition, (Vec3{0, 0, -3})); // applied inside play(); z left alone
    h.run(0.75f);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_NEAR(tip->get<SpriteRenderer>()->color.a, 0.5f, 0.05f);
    // This is the smoothstep t * t * (3 - 2t) at t = 0.375, which is about 0.316, so x should be
    // near 1.27 on its way to 4.
    EXPECT_NEAR(tip->localPosition.x, 4 * (0.375f * 0.375f * (3 - 0.75f)), 0.05f);
    h.run(1.5f);
    EXPECT_FALSE(tip->activeSelf()); // the span ended at 2
    EXPECT_EQ(tip->localPosition, (Vec3{4, 2, -3}));
    EXPECT_EQ(tip->get<SpriteRenderer>()->color.a, 1);
}

TEST_F(Timelines, MethodCallsAndSoundCuesFireAsPlaybackPassesThem) {
    h.step();
    player->play();
    EXPECT_EQ(wins(), 1); // the event at 0, inside play()
    h.run(0.9f);
    EXPECT_TRUE(h.world().audio().effectsPlayed().empty());
    // The sound cue lies between 0.9 s and 1.1 s, so the log is empty before this run and holds
    // one entry after it.
    h.run(0.2f);
    ASSERT_EQ(h.world().audio().effectsPlayed().size(), 1u);
    EXPECT_EQ(h.world().audio().effectsPlayed().back(), "anim/pop");
    h.run(0.5f);
    EXPECT_EQ(wins(), 2);
    // Running far past the end must not fire the events or the cue a second time.
    h.run(5);
    EXPECT_EQ(wins(), 2);
    EXPECT_EQ(h.world().audio().effectsPlayed().size(), 1u);
}

TEST_F(Timelines, WrapModesAtTheEnd) {
    struct Case {
        WrapMode wrap;
        TimelinePlayer::State after;
        int finished, wins;
    };
    // Hold reports its finish once yet stays in Playing, and None goes to Stopped. Loop does not
    // report a finish; it passes 0 s, 1.5 s and then 0 s again at the 3 s mark, which makes three
    // wins, and the next event would come only at 4.5 s.
    for (Case c : {Case{WrapMode::Hold, TimelinePlayer::State::Playing, 1, 2},
                   Case{WrapMode::None, TimelinePlayer::State::Stopped, 1, 2},
                   Case{WrapMode::Loop, TimelinePlayer::State::Playing, 0, 3}}) {
        SCOPED_TRACE(enumName(c.wrap));
        Object* s = h.world().instantiate("anim/Stage");
        auto* p = s->get<TimelinePlayer>();
        p->wrapMode = c.wrap;
        int finished = 0;
        p->onFinished = [&] { ++finished; };
        h.step();
        p->play();
        h.run(4); // one pass of 3 seconds and a third of the next
        EXPECT_EQ(p->state(), c.after);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(s->find("Panel")->get<Receiver>()->wins, c.wins);
        h.world().destroy(s);
    }
}

TEST_F(Timelines, StopRewindsAndTheNextPlayStartsOver) {
    h.step();
    player->play();
    h.run(1);
    player->stop();
    EXPECT_EQ(player->time(), 0);
    h.run(1);
    EXPECT_EQ(player->time(), 0);
    player->play();
    // The first pass was stopped at 1 s, before the event at 1.5, so it gave one win and the new
    // start gives the second.
    EXPECT_EQ(wins(), 2); // the event at 0 again
}

TEST_F(Timelines, BadFilesAndMissingTargetsAreReportedNotFatal) {
    auto bad = std::make_shared<TextAsset>();
    bad->path = "Timelines/Bad";
    // The misspelled property is deliberate. The message must name the timeline by its path, the
    // track by its index and the unknown word, and the player is left with a duration of 0.
    bad->text = R"({"tracks": [{"type": "property", "object": "Tip", "property": "alpah",
                    "keys": [[0, 1]]}]})";
    player->timeline = bad;
    h.step();
    player->play();
    h.step(5);
    EXPECT_TRUE(h.logged("timeline Timelines/Bad: track 0: unknown property \"alpah\""));
    EXPECT_EQ(player->duration(), 0);

    auto lost = std::make_shared<TextAsset>();
    lost->path = "Timelines/Lost";
    lost->text = R"({"events": [{"time": 0, "object": "Nowhere", "method": "ShowWin"},
                                {"time": 0, "object": "Panel", "method": "Missing"}]})";
    player->timeline = lost;
    // The stop makes the next play() begin at 0 with the new timeline. Both events are due there,
    // and both messages must appear, so the missing object does not keep the second event from
    // being tried.
    player->stop();
    player->play();
    EXPECT_TRUE(h.logged("timeline Timelines/Lost: no object \"Nowhere\""));
    EXPECT_TRUE(h.logged("timeline Timelines/Lost: no method \"Missing\" on \"Panel\""));
}
