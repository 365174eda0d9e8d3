/*
 * Checks how the player moves around a black hole: the orbit and pull when left alone, the climb
 * while the screen is held, and the stops on release, win, loss or missing fields. The fixture
 * spawns a small level with the player at a chosen place, and the tests measure distance and angle
 * from the hole before and after a timed run. Most of them must first step past the countdown,
 * since the player doesn't move until it ends. Speeds are checked as change over time, with
 * tolerances for whole frames.
 */
#include "engine/physics/body2d.h"
#include "game/level/fly_field.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/player_rotate.h"
#include "level_fixture.h"
#include <cmath>
#include <gtest/gtest.h>

using game::GameManager;
using game::PlayerMove;

namespace {

// A piece of food out of reach keeps the level from being won.
const char* kFarFood = R"(, {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]})";

// The hole is looked up after the first step of load, so the measuring helpers work only once load
// has run.
struct MoveTest : ::testing::Test {
    leveltest::LevelWorld lw;
    eng::Object* hole = nullptr;

    void load(const std::string& at = "[1.5, 0]", const std::string& fields = "",
              const std::string& extra = kFarFood) {
        // With the tips marked as seen, no tip can open on a contact and stop time in the middle
        // of a measured run.
        lw.seenTips();
        lw.spawn(leveltest::miniLevel("Level_9_9", extra, at, fields));
        lw.step();
        hole = lw.world().find("Level_9_9(Clone)/Planet_1/BlackHole");
    }
    PlayerMove& player() { return *GameManager::_instance()->m_player; }
    eng::Vec2 rel() { return player().object().position().xy() - hole->position().xy(); }
    float radius() { return rel().length(); }
    // Degrees from atan2 jump between 180 and -180. The tests start near angle 0 and turn only a
    // little, so plain differences hold.
    float angle() { return std::atan2(rel().y, rel().x) * eng::kRad2Deg; }
    void hold() { lw.h().press({640, 360}); }
    void release() { lw.h().release({640, 360}); }
};

TEST_F(MoveTest, LeftAloneItSpiralsInAtTheAuthoredSpeeds) {
    load();
    lw.pastCountdown();
    float r0 = radius(), a0 = angle();
    lw.run(0.4f);
    // At 30 degrees and 2 units a second, 0.4 s gives a turn of 12 degrees and a fall of 0.8.
    EXPECT_NEAR(angle() - a0, 30 * 0.4f, 0.6f);
    EXPECT_NEAR(r0 - radius(), 2 * 0.4f, 0.06f);
}

TEST_F(MoveTest, HeldItClimbsInsideTheSphereAndHoversOutsideIt) {
    load();
    lw.pastCountdown();
    hold();
    lw.step();
    float r0 = radius();
    lw.run(0.3f);
    EXPECT_NEAR(radius() - r0, 2 * 0.3f, 0.06f);
    lw.run(1.0f);
    float hover = radius();
    // Out of the sphere (2.4, touched by the player's own 0.18) and still in the field.
    EXPECT_GT(hover, 2.5f);
    EXPECT_LT(hover, 2.7f);
    // A second full second with the press still held shows that this is a resting distance and not
    // a slow drift.
    lw.run(1.0f);
    EXPECT_NEAR(radius(), hover, 0.01f);
    EXPECT_TRUE(player().LeftButtonDown);
}

TEST_F(MoveTest, HeldBeyondTheFieldItFallsUntilTheFieldHoldsIt) {
    load("[4.2, 0]");
    lw.pastCountdown();
    hold();
    lw.run(0.1f);
    EXPECT_LT(radius(), 4.2f - 0.1f);
    lw.run(0.5f);
    // The field reaches 3.6, and holds the player once the two overlap.
    float held = radius();
    EXPECT_GT(held, 3.55f);
    // Overlap begins at 3.6 + 0.18 = 3.78 from the hole, so the player may stop anywhere from
    // there down to just inside the edge.
    EXPECT_LT(held, 3.6f + 0.18f);
    lw.run(0.5f);
    EXPECT_NEAR(radius(), held, 0.01f);
}

TEST_F(MoveTest, ReleasingInsideTheSphereStopsTheBodyForOneFrame) {
    load();
    lw.pastCountdown();
    hold();
    lw.run(0.2f);
    EXPECT_GT(player().rb->velocity.length(), 1.9f);
    release();
    // The stop lasts for the frame that sees the release. One frame later the pull of 2 towards
    // the hole is back, so the order of these steps matters.
    lw.step();
    EXPECT_EQ(player().rb->velocity, (eng::Vec2{0, 0}));
    EXPECT_FALSE(player().IsStop);
    lw.step();
    eng::Vec2 inward = (hole->position().xy() - player().object().position().xy()).normalized();
    EXPECT_NEAR(player().rb->velocity.x, inward.x * 2, 0.05f);
    EXPECT_NEAR(player().rb->velocity.y, inward.y * 2, 0.05f);
}

TEST_F(MoveTest, AnInverseLevelOrbitsClockwiseFromTheFirstFrame) {
    load("[1.5, 0]", R"("isInverse": true)");
    lw.pastCountdown();
    float a0 = angle();
    lw.step();
    EXPECT_LT(angle(), a0);
    EXPECT_EQ(player().inverseIndex, -1);
}

TEST_F(MoveTest, NothingMovesBeforeTheCountdownEnds) {
    load();
    hold();
    lw.run(2.0f);
    EXPECT_NEAR(radius(), 1.5f, 1e-4f);
    EXPECT_NEAR(angle(), 0, 1e-3f);
    EXPECT_FALSE(player().LeftButtonDown);
}

TEST_F(MoveTest, AfterAWinItPointsRightAndRisesStraightUp) {
    load();
    lw.pastCountdown();
    // The far food is the last one left, so removing it wins the level without the player having
    // to reach it.
    lw.world().destroy(lw.world().findByName("Far"));
    lw.step(2);
    ASSERT_TRUE(GameManager::_instance()->isWin);
    eng::Vec3 from = player().object().position();
    lw.run(1.0f);
    eng::Vec3 to = player().object().position();
    EXPECT_NEAR(to.y - from.y, 5, 0.1f);
    EXPECT_NEAR(to.x, from.x, 1e-3f);
    // The object's own up axis now points along x, yet the movement above is along y: the turn
    // doesn't steer the rise.
    EXPECT_NEAR(player().object().up().x, 1, 1e-3f);
}

TEST_F(MoveTest, AfterALossItStaysWhereItIs) {
    load();
    lw.pastCountdown();
    // Setting the flag directly leaves out the fall into the hole, so the stop is seen without the
    // shrinking.
    player().IsDead = true;
    lw.step(2);
    eng::Vec3 at = player().object().position();
    lw.run(1.0f);
    EXPECT_EQ(player().object().position(), at);
    EXPECT_EQ(player().rb->velocity, (eng::Vec2{0, 0}));
}

TEST_F(MoveTest, WhileTheCameraFollowsAHeldPressDoesNotClimb) {
    load();
    lw.pastCountdown();
    player().canSpeedUp = false;
    hold();
    lw.step();
    // The press stopped the body; with climbing off that velocity stays.
    EXPECT_EQ(player().rb->velocity, (eng::Vec2{0, 0}));
    float r = radius();
    lw.run(0.5f);
    EXPECT_NEAR(radius(), r, 0.01f);
}

TEST_F(MoveTest, WithoutFieldsItLogsEveryFrameAndStaysStill) {
    load("[1.5, 0]", R"("flyFields": [])");
    lw.pastCountdown();
    // Clearing the log after the countdown leaves just the lines of the three counted frames.
    lw.world().log().clear();
    lw.step(3);
    int lines = 0;
    for (auto& l : lw.world().log().lines())
        lines += l == "flyFields为空";
    EXPECT_EQ(lines, 3);
    EXPECT_NEAR(radius(), 1.5f, 1e-4f);
}

TEST_F(MoveTest, AFieldWithoutABlackHoleLogsEveryFrame) {
    load();
    lw.pastCountdown();
    player().flyFields[0]->blackhole.reset();
    lw.world().log().clear();
    lw.step(2);
    EXPECT_EQ(lw.world().log().lines().size(), 2u);
    EXPECT_TRUE(lw.h().logged("Flyfield中的blackhole没有指定"));
}

TEST_F(MoveTest, TheFieldIsChosenByTheNumberInItsNameNotByItsPlace) {
    const std::string second = kFarFood + std::string(R"(,
      {"include": "Templates/BlackHoleUnit", "name": "Planet_2", "position": [8, 0],
       "set": {"Field_1": {"name": "Field_2"}}})");
    // The list is in reverse order on purpose. The player is in Field_1, which is entry 1 here, so
    // the index has to come from the name.
    load("[1.5, 0]", R"("flyFields": ["Planet_2/Field_2", "Planet_1/Field_1"])", second);
    lw.pastCountdown();
    EXPECT_EQ(player().nowFlyIndex, 1);
    float a0 = angle();
    lw.step(6);
    EXPECT_GT(angle(), a0); // still orbiting Planet_1
    // Planet_1's field stops reporting; the player is told it is in field 2.
    lw.world().find("Level_9_9(Clone)/Planet_1/Field_1")->get<game::FlyField>()->setEnabled(false);
    // The argument is the field's number less one: 1 means Field_2, which is entry 0 of the
    // reversed list.
    player().NowFlyField(1);
    lw.step();
    EXPECT_EQ(player().nowFlyIndex, 0);
    eng::Vec2 far = lw.world().find("Level_9_9(Clone)/Planet_2")->position().xy();
    float r = (player().object().position().xy() - far).length();
    lw.step(10);
    // Ten frames at 2 units a second bring the player 10 / 60 * 2, about 0.33, closer to the
    // second planet.
    EXPECT_NEAR((player().object().position().xy() - far).length(), r - 10.0f / 60 * 2, 0.05f);
}

TEST_F(MoveTest, FallingIntoTheBlackHoleShrinksThePlayerAndPutsOutItsTrail) {
    load("[0.9, 0]");
    lw.pastCountdown();
    // From 0.9 away at 2 units a second, half a second covers up to 1.0, enough to reach the hole.
    lw.run(0.5f);
    ASSERT_TRUE(player().IsDead);
    EXPECT_TRUE(player().CollideBlackHole);
    EXPECT_FALSE(player().object().find("PlayerEffect")->activeSelf());
    lw.run(0.6f);
    EXPECT_NEAR(player().object().localScale.x, 0, 0.01f);
}

TEST(PlayerRotate, CirclesItsCentreAtItsSpeed) {
    leveltest::LevelWorld lw;
    eng::Object* root = lw.spawn(R"({"name": "Spin", "children": [
        {"name": "Centre", "position": [1, 1]},
        {"name": "Moon", "position": [3, 1], "components": [
          {"type": "playerRotate", "trans": "Centre", "speed": 90}]}]})");
    // A quarter turn around (1, 1) with radius 2 takes the moon from (3, 1) to (1, 3).
    lw.run(1.0f);
    eng::Vec3 moon = root->find("Moon")->position();
    EXPECT_NEAR(moon.x, 1, 0.05f);
    EXPECT_NEAR(moon.y, 3, 0.05f);
}

} // namespace
