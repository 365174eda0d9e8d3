/*
 * Checks the ways a food piece can move: pulled into the player, circling a black hole, crossing a
 * portal pair, or following a looping path. Each test spawns a small level, steps it by fixed
 * frames and compares positions, angles and flags with values worked out by hand. Orbiting waits
 * for CanStart, which load() sets after the first frame. The transfer tests also feed portal pairs
 * through a static hook, FoodTransferMove::whitePortals, so that state outlives a single test and
 * has to be reset.
 */
#include "engine/anim/path_animation.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/fade_sprite.h"
#include "game/objects/food_move.h"
#include "game/objects/food_move_at.h"
#include "game/objects/food_transfer_move.h"
#include "level_fixture.h"
#include <cmath>
#include <gtest/gtest.h>

using game::FoodTransferMove;
using game::GameManager;

namespace {

// Food that orbits: FoodMove finds the black hole as the great-grandparent's child.
const char* kFood = R"(,
  {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]},
  {"include": "Templates/BlackHoleUnit", "name": "Planet_5", "position": [20, 0],
   "set": {"Field_1": {"name": "Field_5"}},
   "children": [{"name": "Orbits", "children": [{"name": "Ring", "children": [
      {"name": "Moving", "position": [0, 2], "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/food"}, {"type": "FoodMove"}]}]}]}]},
  {"name": "Aimed", "position": [-2, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "Sprites/food"}, {"type": "FadeSprite", "fadeTime": 2},
    {"type": "FoodMoveAt", "BlackHole": "Planet_1/BlackHole", "speed": -60}]})";

struct FoodTest : ::testing::Test {
    leveltest::LevelWorld lw;
    // A save past every first-time tip: these tests are about something else.
    FoodTest() { lw.seenTips(); }
    eng::Object* level = nullptr;

    // The player is held on its circle, far from the food, so only the tests move things.
    void load(const std::string& extra = kFood, bool start = true) {
        level = lw.spawn(leveltest::miniLevel("Level_9_9", extra, "[3.4, 0]",
                                              R"("BlackForcebase": 0, "canRotate": false)"));
        lw.step();
        // Set after the first step, so components have already started when play opens. Passing
        // start as false leaves the level waiting.
        if (start) player().CanStart = true;
    }
    game::PlayerMove& player() { return *GameManager::_instance()->m_player; }
    eng::Object& obj(const char* path) { return *level->find(path); }
    // The angle is in degrees, counter-clockwise from the positive x axis, as seen from the given
    // centre. A piece at (20, 2) around (20, 0) gives atan2(2, 0), which is 90.
    float angleOf(eng::Object& o, eng::Vec2 around = {}) {
        eng::Vec2 p = o.position().xy() - around;
        return std::atan2(p.y, p.x) * eng::kRad2Deg;
    }
};

TEST_F(FoodTest, APieceTouchedByThePickupAreaFliesIntoThePlayer) {
    load();
    eng::Object& food = obj("Far");
    auto* adhere = food.get<game::FoodAdhere>();
    EXPECT_EQ(food.layer, eng::Layers::index("Food"));
    EXPECT_EQ(adhere->player.get(), &player().object());
    // The contact is reported by hand with the PlayerOverlap child, so the pull starts without
    // moving the player onto the piece.
    adhere->onTriggerBegin(*player().object().find("PlayerOverlap"));
    ASSERT_TRUE(adhere->flying());
    eng::Vec3 target = player().object().position();
    float before = (food.position() - target).length();
    lw.step();
    float after = (food.position() - target).length();
    EXPECT_NEAR(after / before, 1 - 25.0f / 60, 0.01f); // about 42 % of the gap a frame
    // Scale shrinks by 0.5 a second, so one frame leaves about 0.992.
    EXPECT_NEAR(food.localScale.x, 1 - 0.5f / 60, 1e-3f);
}

TEST_F(FoodTest, OtherTouchesDoNotPullIt) {
    load();
    auto* adhere = obj("Far").get<game::FoodAdhere>();
    // This passes the player's own object instead of its PlayerOverlap child, and that must not
    // start the pull.
    adhere->onTriggerBegin(player().object());
    EXPECT_FALSE(adhere->flying());
}

TEST_F(FoodTest, AFlyingPieceStopsWhenTheLevelIsWon) {
    load();
    eng::Object& food = obj("Far");
    food.get<game::FoodAdhere>()->onTriggerBegin(*player().object().find("PlayerOverlap"));
    // The win comes after the pull has begun but before any frame has moved the piece, so even one
    // step of flight would break the exact comparison below.
    GameManager::_instance()->isWin = true;
    eng::Vec3 at = food.position();
    lw.step(5);
    EXPECT_EQ(food.position(), at);
}

TEST_F(FoodTest, OrbitingFoodCirclesItsBlackHoleInTwelveSeconds) {
    load();
    eng::Object& moving = obj("Planet_5/Orbits/Ring/Moving");
    EXPECT_EQ(moving.get<game::FoodMove>()->blackHole(), &obj("Planet_5/BlackHole"));
    EXPECT_NE(moving.get<game::FadeSprite>(), nullptr); // added for the win fade
    const eng::Vec2 hole{20, 0};
    // A turn in twelve seconds is 30 degrees a second. The piece starts straight above the hole,
    // at 90, so three seconds add a quarter turn and nine more bring it back to 90.
    lw.run(3);
    EXPECT_NEAR(angleOf(moving, hole), 90 + 90, 1.0f);
    lw.run(9);
    EXPECT_NEAR(angleOf(moving, hole), 90, 1.0f);
    EXPECT_NEAR((moving.position().xy() - hole).length(), 2, 1e-3f);
}

TEST_F(FoodTest, OrbitingWaitsForPlayToBegin) {
    load(kFood, false);
    eng::Vec3 at = obj("Planet_5/Orbits/Ring/Moving").position();
    lw.run(1);
    EXPECT_EQ(obj("Planet_5/Orbits/Ring/Moving").position(), at);
}

TEST_F(FoodTest, WithoutABlackHoleUpTheTreeFoodStaysPut) {
    load(R"(, {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]},
              {"name": "Alone", "position": [1, 1], "components": [{"type": "FoodMove"}]})");
    eng::Object& alone = obj("Alone");
    EXPECT_EQ(alone.get<game::FoodMove>()->blackHole(), nullptr);
    lw.run(1);
    EXPECT_EQ(alone.position(), (eng::Vec3{1, 1, 0}));
}

TEST_F(FoodTest, AimedFoodOrbitsTheHoleItWasGivenAndKeepsItsOwnFade) {
    load();
    eng::Object& aimed = obj("Aimed");
    // The piece already carries a FadeSprite with its own time of 2, and the mover must leave that
    // value alone.
    EXPECT_EQ(aimed.get<game::FadeSprite>()->fadeTime, 2);
    lw.run(1.5f);
    // It starts at (-2, 0), which is 180 degrees, and 1.5 seconds at -60 take off 90.
    EXPECT_NEAR(angleOf(aimed), 180 - 90, 1.0f); // -60 degrees a second: clockwise
}

// Supplies portal pairs without a portal manager in the level. The hook is static and its lambda
// captures this fixture, so the destructor must clear it, or a later test would call into a
// destroyed object.
struct TransferTest : FoodTest {
    game::WhitePortalPairs pairs;
    TransferTest() {
        FoodTransferMove::whitePortals = [this] { return &pairs; };
    }
    ~TransferTest() override { FoodTransferMove::whitePortals = nullptr; }
};

const char* kTransfer = R"(,
  {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]},
  {"include": "Templates/BlackHoleUnit", "name": "Planet_2", "position": [10, 0],
   "set": {"Field_1": {"name": "Field_2"}}},
  {"name": "In_1", "position": [0, 2]}, {"name": "Out_1", "position": [8, 2]},
  {"name": "In_2", "position": [0, -2]}, {"name": "Out_2", "position": [8, -2]},
  {"name": "Traveller", "position": [2, 0], "components": [
    {"type": "FoodTransferMove", "BlackHole1": "Planet_1/BlackHole",
     "BlackHole2": "Planet_2/BlackHole"}]})";

TEST_F(TransferTest, FoodCrossesItsOwnPairToTheSecondBlackHole) {
    // Spawned by hand because load() steps the world at once, and the piece would then start while
    // the pairs were still empty.
    level = lw.spawn(leveltest::miniLevel("Level_9_9", kTransfer, "[3.4, 0]",
                                          R"("BlackForcebase": 0, "canRotate": false)"));
    // The manager's pairs are there before the piece starts and draws its pair.
    pairs.portal_in = {&obj("In_1"), &obj("In_2")};
    pairs.portal_out = {&obj("Out_1"), &obj("Out_2")};
    lw.step();
    player().CanStart = true;
    auto* t = obj("Traveller").get<FoodTransferMove>();
    ASSERT_NE(t->exitPortal(), nullptr);
    eng::Object* exit = t->exitPortal();
    eng::Object* entrance = t->entrancePortal();
    // Which pair the piece draws is not known in advance, so the check compares the last character
    // of the names: In_2 must go with Out_2.
    EXPECT_EQ(entrance->name.back(), exit->name.back()); // pair k to pair k
    EXPECT_EQ(t->blackHole(), &obj("Planet_1/BlackHole"));
    // Another pair's entrance does nothing; its own starts the straight run.
    eng::Object& other = entrance == &obj("In_1") ? obj("In_2") : obj("In_1");
    t->onTriggerBegin(other);
    EXPECT_FALSE(t->travelling());
    t->onTriggerBegin(*entrance);
    EXPECT_TRUE(t->travelling());
    eng::Vec3 from = t->object().position();
    // Thirty frames are half a second, hence one unit of travel.
    lw.step(30);
    float moved = (t->object().position() - from).length();
    EXPECT_NEAR(moved, 2 * 0.5f, 0.05f); // 2 units a second, straight at the exit
    // The run from (2, 0) to either exit is about 6.3 units, a little over three seconds, so five
    // more seconds also prove that it does not overshoot.
    lw.run(5);
    EXPECT_LT((t->object().position() - exit->position()).length(), 1e-4f); // stops on it
    t->onTriggerBegin(*exit);
    EXPECT_FALSE(t->travelling());
    EXPECT_EQ(t->blackHole(), &obj("Planet_2/BlackHole"));
    // Arrival hangs the piece under the second hole, and its world position must survive the
    // change of parent.
    EXPECT_EQ(t->object().parent(), &obj("Planet_2/BlackHole"));
    EXPECT_LT((t->object().position() - exit->position()).length(), 1e-4f);
}

TEST_F(FoodTest, WithoutAPortalManagerTransferFoodKeepsToItsFirstHole) {
    FoodTransferMove::whitePortals = nullptr;
    load(kTransfer);
    auto* t = obj("Traveller").get<FoodTransferMove>();
    EXPECT_EQ(t->exitPortal(), nullptr);
    // In_1 exists in the level, but with no pairs supplied the piece owns no entrance, so touching
    // it changes nothing and the orbit goes on at 30 degrees a second.
    t->onTriggerBegin(obj("In_1"));
    EXPECT_FALSE(t->travelling());
    lw.run(3);
    EXPECT_NEAR(obj("Traveller").position().xy().length(), 2, 1e-3f);
    EXPECT_NEAR(angleOf(obj("Traveller")), 90, 1.0f);
}

TEST_F(FoodTest, APathStopsForGoodWhenTheLevelEnds) {
    load(R"(, {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]},
              {"name": "Walker", "position": [1, 3], "components": [
                {"type": "PathAnimation", "waypoints": [[3, 3], [3, -3]], "duration": 4,
                 "loops": -1}, {"type": "ForMoveStop"}]})");
    lw.run(0.5f);
    auto* path = obj("Walker").get<eng::PathAnimation>();
    EXPECT_TRUE(path->isPlaying());
    GameManager::_instance()->isOver = true;
    lw.step(2);
    EXPECT_FALSE(path->isPlaying());
    eng::Vec3 at = obj("Walker").position();
    // Restarting the path by hand must not revive it: it is stopped again before it can move the
    // object, which the exact position check shows.
    path->play();
    lw.step(3);
    EXPECT_FALSE(path->isPlaying());
    EXPECT_EQ(obj("Walker").position(), at);
}

} // namespace
