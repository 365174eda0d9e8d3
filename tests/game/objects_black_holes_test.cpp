// Black-hole events and timed boundaries: the timed burst, growth and replacement, wreckage
// cleared at the win, the boundary's phases and what entering it costs, and a time pickup
// that no longer cuts a running cue short.
#include "engine/physics/colliders.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/blackhole_explode.h"
#include "game/objects/scale_anim.h"
#include "game/objects/set_boundary.h"
#include "level_fixture.h"
#include <cmath>
#include <gtest/gtest.h>

using game::GameManager;

namespace {

constexpr const char* kSteady = R"("BlackForcebase": 0)";
constexpr const char* kFarLight =
    R"(,{"include": "Templates/Food", "name": "FarLight", "position": [40, 40]})";

struct HoleTest : ::testing::Test {
    leveltest::LevelWorld lw;
    // A save past every first-time tip: these tests are about something else.
    HoleTest() { lw.seenTips(); }
    eng::Object* root = nullptr;

    void open(const std::string& extra, const std::string& name = "Level_9_9") {
        root = lw.spawn(leveltest::miniLevel(name, kFarLight + extra, "[1.5, 0]", kSteady), name);
    }
    eng::Object* obj(const char* path) { return root->find(path); }
};

constexpr const char* kBurst = R"(,{"include": "Templates/BurstPlanet", "name": "Burst",
                                    "position": [20, 0]})";

TEST_F(HoleTest, TheTimedBurstComesThreeSecondsIntoPlayAndOnlyOnce) {
    open(kBurst);
    auto* burst = obj("Burst")->get<game::BlackholeExplode>();
    lw.step();
    EXPECT_FALSE(obj("Burst/planetBarriers")->activeSelf());
    lw.pastCountdown(); // time before play does not count
    lw.run(2.9f);
    lw.world().time().timeScale = 0; // nor time while paused
    lw.run(2);
    lw.world().time().timeScale = 1;
    EXPECT_FALSE(burst->toExplode);
    lw.run(0.15f);
    EXPECT_TRUE(burst->toExplode);
    EXPECT_FALSE(obj("Burst/planet")->activeSelf());
    EXPECT_TRUE(obj("Burst/planetBarriers")->activeSelf());
    EXPECT_TRUE(lw.played("explode"));
    lw.run(10);
    int bursts = 0;
    for (const std::string& line : lw.world().log().lines())
        bursts += line == "爆炸";
    EXPECT_EQ(bursts, 1);
}

TEST_F(HoleTest, GrowthTakesAShareOfTheGapEachFrameAndStopsWithinReach) {
    open(R"(,{"name": "Swell", "position": [20, 0], "components": [
              {"type": "CircleCollider", "radius": 0.3, "isTrigger": true},
              {"type": "ScaleAnim", "scale_start": 1, "scale_end": 10, "speed": 0.01}]})",
         "Level_3_1");
    eng::Object* swell = obj("Swell");
    lw.pastCountdown();
    float before = swell->localScale.x;
    lw.step();
    EXPECT_NEAR(swell->localScale.x - before, (10 - before) * 0.01f, 1e-4f);
    lw.run(20);
    EXPECT_NEAR(swell->localScale.x, 10 - 1 / std::sqrt(3.0f), 0.01f);
    EXPECT_FALSE(swell->get<eng::CircleCollider>()->enabled());
}

TEST_F(HoleTest, TheGrownHoleBurstsIntoANewOne) {
    open(R"(,{"name": "Old", "position": [20, 0], "components": [
              {"type": "CircleCollider", "radius": 0.3, "isTrigger": true},
              {"type": "ScaleAnim", "oldBlackhole": "Old", "newBlackhole": "New"}]},
            {"include": "Templates/NewHole", "name": "New", "position": [20, 0]})",
         "Level_3_1");
    lw.pastCountdown();
    lw.step(3);
    EXPECT_FALSE(obj("Old")->activeSelf());
    EXPECT_TRUE(obj("New")->activeSelf());
    EXPECT_TRUE(lw.world().log().contains("爆炸"));
}

TEST_F(HoleTest, AfterTheBurstComesTheGrowthInLevel_3_3) {
    open(std::string(kBurst) + R"(,{"name": "Swell", "position": [20, 5], "components": [
              {"type": "ScaleAnim", "scale_start": 1, "scale_end": 3, "speed": 0.05,
               "black": "Burst"}]})",
         "Level_3_3");
    eng::Object* swell = obj("Swell");
    lw.pastCountdown();
    lw.run(2.5f);
    EXPECT_FLOAT_EQ(swell->localScale.x, 1);
    lw.run(1);
    EXPECT_GT(swell->localScale.x, 2);
}

TEST_F(HoleTest, WreckageGoesWhenTheLevelIsWon) {
    open(kBurst);
    lw.pastCountdown();
    eng::Ref<eng::Object> burst(obj("Burst"));
    GameManager::_instance()->isWin = true;
    lw.step(2);
    EXPECT_FALSE(burst);
}

// The boundary: bars around the far side of the orbit, managed after the player.
constexpr const char* kBoundary = R"(,{"name": "Boundary", "tag": "BoundaryParent", "children": [
      {"include": "Templates/BoundaryBar", "name": "Bar_1", "position": [-1.5, 0], "rotation": 90}]},
    {"include": "Templates/BoundaryPhases"})";

TEST_F(HoleTest, TheBoundaryIsThereFiveSecondsOfPlayThenGoneFive) {
    open(kBoundary);
    eng::Object* boundary = obj("Boundary");
    lw.step();
    EXPECT_NE(GameManager::_instance()->m_player->object().get<game::SetBoundary>(), nullptr);
    lw.pastCountdown();
    auto at = [&](float t, bool there) {
        lw.run(t);
        EXPECT_EQ(boundary->activeSelf(), there) << t;
    };
    at(4.9f, true);
    at(0.2f, false);
    at(4.8f, false);
    at(0.2f, true);
}

TEST_F(HoleTest, EnteringTheBoundaryCostsALifeOnceUntilThePlayerLeaves) {
    open(kBoundary);
    GameManager* gm = GameManager::_instance();
    lw.pastCountdown();
    int before = gm->lives;
    auto* set = gm->m_player->object().get<game::SetBoundary>();
    ASSERT_NE(set, nullptr);
    eng::Object bar("Bar");
    bar.tag = "Boundary";
    set->onTriggerBegin(bar);
    set->onTriggerBegin(bar);
    EXPECT_EQ(gm->lives, before - 1);
    set->onTriggerEnd(bar);
    set->onTriggerBegin(bar);
    EXPECT_EQ(gm->lives, before - 2);
}

TEST_F(HoleTest, OneRealPassThroughTheBoundaryCostsTwoLives) {
    // The boundary's own rule and the player's contact rule each take one for the same contact.
    // The bar stands across the orbit a quarter turn ahead, met well inside the first phase.
    open(R"(,{"name": "Boundary", "tag": "BoundaryParent", "children": [
      {"include": "Templates/BoundaryBar", "name": "Bar_1", "position": [0, 1.5], "rotation": 90}]},
    {"include": "Templates/BoundaryPhases"})");
    GameManager* gm = GameManager::_instance();
    lw.seenTips();
    lw.pastCountdown();
    int before = gm->lives;
    ASSERT_GE(before, 3);
    int frames = 0;
    while (gm->lives == before && frames++ < 300)
        lw.step();
    ASSERT_LT(gm->lives, before) << "the orbit never met the bar";
    // Through the bar and out again.
    lw.run(0.5f);
    EXPECT_EQ(gm->lives, before - 2);
}

TEST_F(HoleTest, WithoutABoundaryThePhasesNeverRun) {
    open(R"(,{"include": "Templates/BoundaryPhases"})");
    lw.pastCountdown();
    lw.run(6);
    auto* set = GameManager::_instance()->m_player->object().get<game::SetBoundary>();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsDanger());
    EXPECT_FLOAT_EQ(set->PhaseTime(), 0);
}

TEST_F(HoleTest, ATimePickupLeavesARunningBoundaryCueToFinish) {
    // A plain (untimed) boundary bar and two hourglasses on the orbit after it.
    open(
        R"(,{"include": "Templates/BoundaryBar", "name": "Edge", "position": [0, 1.5], "rotation": 90},
            {"include": "Templates/TimeFast", "name": "Fast", "position": [-0.51, 1.41]},
            {"include": "Templates/TimeSlow", "name": "Slow", "position": [-1.5, 0]})");
    lw.pastCountdown();
    GameManager* gm = GameManager::_instance();
    int frames = 0;
    while (!gm->cueText && frames++ < 600)
        lw.step();
    ASSERT_TRUE(gm->cueText) << "the boundary cue never showed";
    eng::Ref<eng::Object> cue = gm->cueText;
    // The first hourglass comes while the cue is still up.
    while (lw.world().time().timeScale == 1 && frames++ < 900)
        lw.step();
    EXPECT_FLOAT_EQ(lw.world().time().timeScale, 2);
    EXPECT_TRUE(cue->activeSelf());
    lw.run(3);
    EXPECT_FALSE(cue->activeSelf()); // faded out and put away as usual
    // The second replaces the first time change.
    while (lw.world().time().timeScale != 0.5f && frames++ < 2000)
        lw.step();
    EXPECT_FLOAT_EQ(lw.world().time().timeScale, 0.5f);
    lw.h().step(60 * 5 + 10);
    EXPECT_FLOAT_EQ(lw.world().time().timeScale, 1);
}

} // namespace
