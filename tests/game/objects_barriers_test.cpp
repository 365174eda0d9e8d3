// Barrier motion and spawning: the stones' five motions, the ring and pattern spawners, the
// turn-taking manager and the danger waves, each on a small level of its own.
#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/barrier_360_move.h"
#include "game/objects/barrier_45_move.h"
#include "game/objects/barrier_any_move.h"
#include "game/objects/barrier_move.h"
#include "game/objects/for_test.h"
#include "game/objects/spawn_barrier_chapter7.h"
#include "game/objects/spawn_manager.h"
#include "game/objects/wave_move.h"
#include "level_fixture.h"
#include <cmath>
#include <gtest/gtest.h>

using game::GameManager;

namespace {

// A player that holds its orbit (no pull), so play goes on for as long as a test needs.
constexpr const char* kSteady = R"("BlackForcebase": 0)";
// Light out of reach, so the level is not won at once.
constexpr const char* kFarLight =
    R"(,{"include": "Templates/Food", "name": "FarLight", "position": [40, 40]})";

// Most tests call play() first, which fills `root`, and then reach objects through obj() or add
// more with later() or stoneNow(). Tests that compare several motions build a LevelWorld of their
// own for each one.
struct BarrierTest : ::testing::Test {
    leveltest::LevelWorld lw;
    // A save past every first-time tip: these tests are about something else.
    BarrierTest() { lw.seenTips(); }
    // Null until play() has run, so obj() and stoneNow() must come after it.
    eng::Object* root = nullptr;

    // The flag is static and outlives the test that sets it, so it is put back here even when that
    // test fails.
    ~BarrierTest() override { game::ForTest::noBarrier = false; }
    // A small play level with `extra` children, run until play has begun.
    void play(const std::string& extra, const std::string& name = "Level_9_9") {
        // `extra` is pasted straight after the far light, so it must be empty or begin with a
        // comma.
        root = lw.spawn(leveltest::miniLevel(name, kFarLight + extra, "[1.5, 0]", kSteady), name);
        lw.pastCountdown();
        // A fatal assertion needs a function returning void, and it leaves only this helper; the
        // calling test carries on.
        ASSERT_TRUE(GameManager::_instance()->m_player->CanStart);
    }
    eng::Object* obj(const char* path) { return root->find(path); }
    // More of the level, made once play has begun (its behaviours start from then).
    eng::Object* later(const std::string& json) { return lw.spawn(json, "Later"); }
    // The stone gets no motion here; callers add the one they need.
    eng::Object* stoneNow(eng::Vec3 at) {
        eng::Object* s = lw.world().instantiate("Templates/Stone", root);
        s->setPosition(at);
        return s;
    }
    size_t count(const char* prefix) {
        size_t n = 0;
        // Matching is by prefix, so "Stone" also counts clones with a suffix and "StoneRound".
        // Inactive objects are left out.
        lw.world().forEachObject([&](eng::Object& o) {
            if (o.name.rfind(prefix, 0) == 0 && o.activeInScene()) ++n;
        });
        return n;
    }
};

// A stone far from everything with a motion of its own.
std::string stone(const std::string& motion, const char* at = "[20, 20]") {
    // The text starts with the far light and its comma, so it can be handed to miniLevel directly
    // or follow other children. An empty `motion` gives an empty component list.
    return kFarLight + std::string(R"(,{"include": "Templates/Stone", "name": "S", "position": )") +
           at + R"(, "components": [)" + motion + "]}";
}

// Each motion runs in a fresh world: speed is measured over one second of play, then the lifetime
// is checked just before and just after its end.
TEST_F(BarrierTest, EachMotionMovesAtItsOwnSpeedAndLivesItsOwnTime) {
    struct Case {
        const char* motion;
        float speed;    // units per second
        float lifetime; // 0: none
    };
    // The diagonal stone covers one unit a second on each axis, hence the square root of 2. The
    // last case stands still but still expires after ten seconds.
    for (Case c : {Case{R"({"type": "Barrier_45_Move"})", std::sqrt(2.0f), 0},
                   Case{R"({"type": "Barrier_360_Move"})", 1, 10},
                   Case{R"({"type": "Barrier_360_Move", "speed": 2.5})", 2.5f, 10},
                   Case{R"({"type": "InfniteBarrierMove"})", 0, 10}}) {
        SCOPED_TRACE(c.motion);
        leveltest::LevelWorld w;
        w.seenTips();
        eng::Object* level =
            w.spawn(leveltest::miniLevel("Level_9_9", stone(c.motion), "[1.5, 0]", kSteady));
        // One step lets the stone start before the clock is read, so the countdown that follows
        // counts towards its lifetime.
        w.step();
        double started = w.world().time().time; // lifetimes count from the stone's start
        w.pastCountdown();
        eng::Object* s = level->find("S");
        eng::Vec2 from = s->position().xy();
        w.run(1);
        eng::Vec2 moved = s->position().xy() - from;
        EXPECT_NEAR(moved.length(), c.speed, 0.03f);
        // Only the diagonal motion has a fixed heading to check: right and down by equal amounts.
        if (std::string(c.motion).find("45") != std::string::npos) {
            EXPECT_GT(moved.x, 0);
            EXPECT_NEAR(moved.y, -moved.x, 1e-3f);
        }
        // The reference turns false once the stone is destroyed, whereas `s` would be left
        // dangling.
        eng::Ref<eng::Object> alive(s);
        if (c.lifetime > 0) {
            // Runs up to 0.1 s before the end, taking off the countdown and the measured second.
            // For a lifetime of 10 the two checks fall at about 9.9 and 10.1 s.
            w.run(c.lifetime - static_cast<float>(w.world().time().time - started) - 0.1f);
            EXPECT_TRUE(alive);
            w.run(0.2f);
            EXPECT_FALSE(alive);
        } else {
            // No lifetime is expected here, so the stone has to outlast the others by a wide
            // margin.
            w.run(30);
            EXPECT_TRUE(alive);
        }
    }
}

TEST_F(BarrierTest, AnAimedStoneFliesAlongItsUnnormalisedDirectionForTwentySeconds) {
    play(stone(""));
    eng::Object* s = obj("S");
    auto* move = s->add<game::Barrier_any_Move>();
    // The direction is set before the first step after the component is added, so the stone starts
    // with it.
    move->dir = {6, 8, 0}; // length 10 at speed 0.3: 3 units a second
    lw.step();
    eng::Vec2 from = s->position().xy();
    lw.run(1);
    EXPECT_NEAR((s->position().xy() - from).length(), 3, 0.06f);
    eng::Ref<eng::Object> alive(s);
    // With the second already flown this makes about 19.5 s, and the next 0.6 s passes the limit
    // of twenty.
    lw.run(18.5f);
    EXPECT_TRUE(alive);
    lw.run(0.6f);
    EXPECT_FALSE(alive);
}

TEST_F(BarrierTest, AHomingStoneTurnsAfterAMovingHoleAtFiveUnitsASecond) {
    play(R"(,{"name": "Target", "position": [10, 0]})" +
         stone(R"({"type": "Barrier_Move", "blackhole": "Target"})", "[10, 10]"));
    eng::Object* s = obj("S");
    eng::Object* target = obj("Target");
    for (int i = 0; i < 30; ++i) {
        // The target shifts 1.5 units in all over the thirty steps, so a stone that kept its first
        // heading would slowly fall behind the aim.
        target->localPosition.x += 0.05f;
        lw.step();
        eng::Vec2 v = s->get<eng::Body2D>()->velocity;
        eng::Vec2 aim = (target->position().xy() - s->position().xy()).normalized();
        EXPECT_NEAR(v.length(), 5, 1e-3f);
        // A dot product of 0.99 allows about 8 degrees, which leaves room for the aim being worked
        // out from positions after the step.
        EXPECT_GT(eng::dot(v.normalized(), aim), 0.99f);
    }
}

TEST_F(BarrierTest, AStoneRestingInAHoleSinksOnceAndGoesASecondLater) {
    // Still in the hole's area: a homing stone aimed at its own spot stands still there.
    play(R"(,{"name": "Spot", "position": [0.1, 0]})");
    // Held by reference, because the test goes on asking about the stone after it should be gone.
    eng::Ref<eng::Object> s(lw.world().instantiate("Templates/Stone", root));
    s->setPosition({0.1f, 0, 0});
    s->add<game::Barrier_Move>()->Blackhole(obj("Spot"));
    // Checked first, so that the missing effect further down proves it was removed and had not
    // simply been absent.
    ASSERT_NE(s->find("effect"), nullptr);
    lw.step(3); // stays are reported from the step after the overlap began
    auto* move = s->get<game::Barrier_Move>();
    EXPECT_TRUE(move->IsDead);
    EXPECT_EQ(s->find("effect"), nullptr);
    EXPECT_LT(s->localScale.x, 1);
    // The stone is still there after 0.85 s and gone after 1.05 s, which brackets the one-second
    // delay.
    lw.run(0.85f);
    EXPECT_TRUE(s);
    lw.run(0.2f);
    EXPECT_FALSE(s);
}

TEST_F(BarrierTest, OnlyTheHomingAndDiagonalStonesSinkIntoHoles) {
    // Speed 0 keeps each stone inside the hole for the whole run, so staying whole cannot be put
    // down to having flown past.
    for (const char* motion : {R"({"type": "Barrier_360_Move", "speed": 0})",
                               R"({"type": "InfniteBarrierMove", "speed": 0})"}) {
        SCOPED_TRACE(motion);
        leveltest::LevelWorld w;
        eng::Object* level = w.spawn(
            leveltest::miniLevel("Level_9_9", stone(motion, "[0.1, 0]"), "[1.5, 0]", kSteady));
        w.pastCountdown();
        eng::Object* s = level->find("S");
        w.run(2);
        // Full scale and a remaining effect are the opposite of the signs of sinking checked in
        // the test before.
        EXPECT_FLOAT_EQ(s->localScale.x, 1);
        EXPECT_NE(s->find("effect"), nullptr);
    }
    play(stone(R"({"type": "Barrier_45_Move", "speed": 0})", "[0.1, 0]"));
    eng::Ref<eng::Object> s(obj("S"));
    // The diagonal stone, just as still in the same place, is gone within 1.2 s.
    lw.run(1.2f);
    EXPECT_FALSE(s);
}

TEST_F(BarrierTest, NothingRunsDownWhileTheGameIsPaused) {
    play("");
    eng::Ref<eng::Object> s(stoneNow({20, 20, 0}));
    s->add<game::Barrier_360_Move>();
    // Nine seconds of play, five paused and 1.2 more make 10.2 s of game time against a lifetime
    // of ten. Had the pause counted, the stone would already be gone at the first check.
    lw.run(9);
    lw.world().time().timeScale = 0;
    lw.run(5);
    EXPECT_TRUE(s);
    lw.world().time().timeScale = 1;
    lw.run(1.2f);
    EXPECT_FALSE(s);
}

TEST_F(BarrierTest, TheRingSpawnerDropsAHomingStoneOnAnOuterCircleEvery101stFrame) {
    play(
        R"(,{"name": "Ring", "components": [{"type": "SpawnBarriers", "BlackHole": "Planet_1/BlackHole",
              "Barriers": ["Templates/Stone"], "radius_1": 4, "radius_2": 5, "radius_3": 6}]})");
    // Asked again on each call, since stones come and go between frames.
    auto stones = [&] { return lw.world().findObjectsOfType<game::Barrier_Move>(); };
    int fired = -1;
    int above = 0, below = 0;
    // At 101 frames apart, 1200 frames give about eleven stones, enough to expect some on both
    // halves of the circles.
    for (int frame = 1; frame <= 1200; ++frame) {
        lw.step();
        for (game::Barrier_Move* m : stones()) {
            // A stone that has not started yet was made in the step just run, so each one is
            // examined once, at its spawn point and before it moves.
            if (m->started()) continue;
            float r = m->object().position().xy().length();
            (m->object().position().y > 0 ? above : below) += 1;
            EXPECT_TRUE(std::fabs(r - 4) < 1e-3f || std::fabs(r - 5) < 1e-3f ||
                        std::fabs(r - 6) < 1e-3f)
                << r;
            EXPECT_EQ(m->object().parent(), root);
            EXPECT_EQ(m->Blackhole(), obj("Planet_1/BlackHole"));
            // The first stone has no earlier one to measure from.
            if (fired > 0) {
                EXPECT_EQ(frame - fired, 101);
            }
            fired = frame;
        }
    }
    EXPECT_GT(fired, 0);
    // Both halves of the circles.
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    // Paused, or won: no counting.
    size_t before = stones().size();
    lw.world().time().timeScale = 0;
    lw.step(300);
    EXPECT_EQ(stones().size(), before) << "a stone spawned while paused";
    // Time runs again before the win is set, so the second check tests winning and not the pause.
    lw.world().time().timeScale = 1;
    GameManager::_instance()->isWin = true;
    lw.step(300);
    // Stones already flying may vanish during these frames, so the count may fall but must not
    // grow.
    EXPECT_LE(stones().size(), before);
}

// The level name goes with the pattern in these tests: Level_2_1 for the wall, Level_2_2 for the
// burst and Level_2_3 for the stream.
TEST_F(BarrierTest, TheWallPatternLinesStonesUpAlongTheSpawnersDiagonal) {
    play(R"(,{"name": "Wall", "position": [30, 30], "components": [{"type": "SpawnBarrier_chapter7",
              "count_7_1": 5, "Barriers": ["Templates/Stone", "Templates/StoneRound"]}]})",
         "Level_2_1");
    lw.step(101);
    auto moves = obj("Wall")->getAllInChildren<game::Barrier_45_Move>();
    ASSERT_EQ(moves.size(), 5u);
    for (auto* m : moves) {
        // (b, b, 1), drifted down and to the right by the same amount on both axes since.
        eng::Vec3 p = m->object().localPosition;
        // Equal drift right and down cancels in the mean: a stone made at (3, 3) and now at (3.5,
        // 2.5) still gives 3. The result must be a whole number from -10 to 9.
        float b = (p.x + p.y) / 2;
        EXPECT_NEAR(b, std::round(b), 1e-3f);
        EXPECT_GE(b, -10);
        EXPECT_LE(b, 9);
        EXPECT_FLOAT_EQ(p.z, 1);
    }
}

TEST_F(BarrierTest, TheBurstPatternReleasesSixStonesFromTheHolesCentre) {
    play(R"(,{"name": "Far", "position": [30, 0]},
           {"name": "Burst", "components": [{"type": "SpawnBarrier_chapter7", "blackHole": "Far",
              "Barriers": ["Templates/Stone"]}]})",
         "Level_2_2");
    auto moves = obj("Far")->getAllInChildren<game::Barrier_360_Move>();
    // Steps one frame at a time and stops as soon as stones appear, because they would soon leave
    // the centre. The cap of 110 frames ends the loop if none come.
    for (int i = 0; i < 110 && moves.empty(); ++i) {
        lw.step();
        moves = obj("Far")->getAllInChildren<game::Barrier_360_Move>();
    }
    ASSERT_EQ(moves.size(), 6u);
    // The stones are children of "Far", so a local position of zero is the centre of that object
    // wherever it stands.
    for (auto* m : moves)
        EXPECT_EQ(m->object().localPosition, (eng::Vec3{0, 0, 0}));
}

TEST_F(BarrierTest, TheStreamFliesAtThreeTenthsOfItsDistanceToTheTargetEachSecond) {
    play(
        R"(,{"name": "Stream", "position": [30, 0], "components": [{"type": "SpawnBarrier_chapter7",
              "waveTimer": 0, "Barriers": ["Templates/Stone"]}],
            "children": [{"name": "tar", "position": [-9, 0]}]})",
        "Level_2_3");
    lw.step(110);
    auto moves = obj("Stream")->getAllInChildren<game::Barrier_any_Move>();
    ASSERT_FALSE(moves.empty());
    // One more step, so that the velocity has been handed to the body before it is read.
    lw.step();
    eng::Vec2 v = moves[0]->object().get<eng::Body2D>()->velocity;
    // The target is 9 units to the left, and 9 times 0.3 is 2.7.
    EXPECT_NEAR(v.x, -2.7f, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
}

// The spawner has no child named "tar" here. Stones are still made, with a zero direction, and the
// log carries the notice.
TEST_F(BarrierTest, TheStreamWithoutATargetSaysSoAndItsStonesStandStill) {
    play(
        R"(,{"name": "Stream", "position": [30, 0], "components": [{"type": "SpawnBarrier_chapter7",
              "waveTimer": 0, "Barriers": ["Templates/Stone"]}]})",
        "Level_2_3");
    lw.step(110);
    EXPECT_TRUE(lw.world().log().contains(game::SpawnBarrier_chapter7::kNoTar));
    auto moves = obj("Stream")->getAllInChildren<game::Barrier_any_Move>();
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0]->dir, (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(moves[0]->object().get<eng::Body2D>()->velocity, (eng::Vec2{0, 0}));
}

TEST_F(BarrierTest, FourSpawnersTakeTurnsInPairsUnderTheManager) {
    std::string spawners;
    // Builds S1 to S4, each with its own "tar" child, with commas only between them.
    for (int i = 1; i <= 4; ++i)
        spawners += std::string(i > 1 ? "," : "") + R"({"name": "S)" + std::to_string(i) +
                    R"(", "position": [30, 0], "components": [{"type": "SpawnBarrier_chapter7",
                      "Barriers": ["Templates/Stone"]}], "children": [{"name": "tar", "position": [1, 0]}]})";
    // Play begins on an empty level and the spawners are added afterwards, so the frame counts
    // below start from a known point.
    play("", "Level_2_3");
    eng::Object* streams =
        later(R"({"name": "Streams", "components": [{"type": "SpawnManager"}], "children": [)" +
              spawners + "]}");
    // The spawners hang under "Streams" and not under `root`, so obj() would not reach them.
    auto at = [&](int i) { return streams->find("S" + std::to_string(i)); };
    auto on = [&](int i) { return at(i)->get<game::SpawnBarrier_chapter7>(); };
    lw.step();
    EXPECT_TRUE(on(1)->canSpawn);
    EXPECT_FALSE(on(2)->canSpawn);
    EXPECT_TRUE(on(3)->canSpawn);
    EXPECT_FALSE(on(4)->canSpawn);
    // Switched on: the stream waits 51 frames, then fires at once.
    auto fired = [&](int i) { return at(i)->getAllInChildren<game::Barrier_any_Move>().size(); };
    // With the step above this makes 50 frames without a stone; the next one is the 51st.
    lw.step(49);
    EXPECT_EQ(fired(1), 0u);
    lw.step(1);
    EXPECT_EQ(fired(1), 1u);
    EXPECT_EQ(fired(2), 0u);
    // Three seconds later the turn has passed to the other pair.
    lw.run(3);
    EXPECT_FALSE(on(1)->canSpawn);
    EXPECT_TRUE(on(2)->canSpawn);
}

TEST_F(BarrierTest, AWaveGrowsForAboutElevenSecondsThenFadesAndGoes) {
    // A round of 100 seconds keeps the manager from adding waves of its own while the test watches
    // the one it makes by hand.
    play(
        R"(,{"name": "Waves", "position": [20, 0], "components": [{"type": "WaveManager", "roundTime": 100}]})");
    auto* t = lw.world().assets().load<eng::Template>("EffectPrefabs/dangeousWave").get();
    ASSERT_NE(t, nullptr);
    auto* wave = lw.world().instantiate(*t, root);
    wave->setPosition({20, -20, 0}); // away from the player
    wave->get<game::WaveMove>()->maxScale = 7;
    eng::Ref<eng::Object> alive(wave);
    // The collider is on at 10.5 s and off at 11.5 s, and the wave itself is gone by 12.6 s.
    lw.run(10.5f);
    EXPECT_TRUE(wave->get<eng::CircleCollider>()->enabled());
    lw.run(1);
    EXPECT_FALSE(wave->get<eng::CircleCollider>()->enabled());
    lw.run(1.1f);
    EXPECT_FALSE(alive);
}

TEST_F(BarrierTest, WavesComeFromTheirSourceAndGoTheFrameTheLevelIsWon) {
    play("");
    later(R"({"name": "Sources", "children": [{"name": "Source", "position": [20, 3]},
               {"name": "Waves", "components": [{"type": "WaveManager", "roundTime": 1,
                 "trans": "Source", "m_maxScale": 4, "m_minScale": 0.5}]}]})");
    // With a round of one second, 2.1 s is just enough for two waves.
    lw.run(2.1f);
    auto waves = lw.world().findObjectsOfType<game::WaveMove>();
    ASSERT_EQ(waves.size(), 2u);
    // "Waves" itself stands elsewhere, so this position can only come from the object named in
    // "trans".
    EXPECT_EQ(waves[0]->object().position().xy(), (eng::Vec2{20, 3}));
    EXPECT_EQ(waves[0]->maxScale, 4);
    EXPECT_EQ(waves[0]->object().root()->name, "Sources(Clone)"); // they go with their level
    GameManager::_instance()->isWin = true;
    lw.step(2);
    EXPECT_TRUE(lw.world().findObjectsOfType<game::WaveMove>().empty());
}

TEST_F(BarrierTest, InTheNoBarrierModeWavesAreHiddenFromTheStart) {
    // Set before play(), which already runs the level through its countdown.
    game::ForTest::noBarrier = true;
    play(
        R"(,{"name": "Waves", "position": [20, 0], "components": [{"type": "WaveManager", "roundTime": 0.5}]})");
    // At half a second a round, there is time for two waves to have come due.
    lw.run(1.2f);
    EXPECT_TRUE(lw.world().findObjectsOfType<game::WaveMove>().empty());
}

TEST_F(BarrierTest, SpawnersStopWhenTheLevelGoesAndLeaveNothingBehind) {
    play(
        R"(,{"name": "Ring", "components": [{"type": "SpawnBarriers", "BlackHole": "Planet_1/BlackHole",
              "Barriers": ["Templates/Stone"], "radius_1": 4, "radius_2": 5, "radius_3": 6}]},
            {"name": "Burst", "components": [{"type": "SpawnBarrier_chapter7", "blackHole": "Planet_1",
              "Barriers": ["Templates/Stone"]}]})",
        "Level_2_2");
    lw.run(4);
    // Stones must exist first, or finding none at the end would prove nothing.
    ASSERT_GT(count("Stone"), 0u);
    lw.world().destroy(root);
    // Time goes on after the level is destroyed, so a spawner still at work would have a chance to
    // show itself.
    lw.run(1.5f);
    // The stones are looked for by name and then by component, so one that had lost either would
    // still be noticed.
    EXPECT_EQ(count("Stone"), 0u);
    EXPECT_TRUE(lw.world().findObjectsOfType<game::Barrier_Move>(true).empty());
}

TEST_F(BarrierTest, AStoneWhoseHoleIsGoneJustFliesOn) {
    play(R"(,{"name": "Target", "position": [60, 0]})" +
         stone(R"({"type": "Barrier_Move", "blackhole": "Target"})", "[20, 0]"));
    // The stone needs to have started and taken up its velocity before the target goes.
    lw.step(2);
    eng::Vec2 v = obj("S")->get<eng::Body2D>()->velocity;
    lw.world().destroy(obj("Target"));
    lw.step(30);
    // Exact equality is meant: with nothing to aim at, the velocity is left as it was.
    EXPECT_EQ(obj("S")->get<eng::Body2D>()->velocity, v);
    // The stone reports no hole at all, and not a pointer to the destroyed one.
    EXPECT_EQ(obj("S")->get<game::Barrier_Move>()->Blackhole(), nullptr);
}

} // namespace
