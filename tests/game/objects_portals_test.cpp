// Portals: fixed pairs, random exits and the white portals with the food they carry.
#include "engine/base/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/fixed_portal_manager.h"
#include "game/objects/food_transfer_move.h"
#include "game/objects/portal.h"
#include "game/objects/random_portal_manager.h"
#include "game/objects/white_portal_manager.h"
#include "level_fixture.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using game::GameManager;

namespace {

// Four fixed portals well away from the player's circle, each turned differently.
const char* kFixed = R"(,
  {"name": "Portals", "components": [{"type": "FixedPortalManager",
     "effectGo": "EffectPrefabs/Effect_portal",
     "portals": ["Portals/P0", "Portals/P1", "Portals/P2", "Portals/P3"]}],
   "children": [
     {"include": "Templates/Portal", "name": "P0", "position": [-6, 3]},
     {"include": "Templates/Portal", "name": "P1", "position": [6, 3], "rotation": 40},
     {"include": "Templates/Portal", "name": "P2", "position": [-6, -3]},
     {"include": "Templates/Portal", "name": "P3", "position": [6, -3], "rotation": -70}]})";

// The portals sit ten units from the centre on three sides and give no distance, so the landing
// points show the default one.
const char* kRandom = R"(,
  {"name": "Portals", "components": [{"type": "RandomPortalManager",
     "effectGo": "EffectPrefabs/Effect_portal", "blackhole": "Planet_1/BlackHole",
     "portals": ["Portals/A", "Portals/B", "Portals/C"]}],
   "children": [
     {"include": "Templates/PortalRandom", "name": "A", "position": [0, 10]},
     {"include": "Templates/PortalRandom", "name": "B", "position": [10, 0]},
     {"include": "Templates/PortalRandom", "name": "C", "position": [-10, 0]}]})";

// One piece of food in the first play area; a transfer pair for each of two pieces.
const char* kWhite = R"(,
  {"name": "Area", "children": [{"include": "Templates/Food", "name": "Last", "position": [0, 8]}]},
  {"name": "Transfer", "children": [
     {"include": "Templates/PortalTransfer", "name": "In_1", "position": [-8, 0]},
     {"include": "Templates/PortalTransfer", "name": "Out_1", "position": [-8, 6]},
     {"include": "Templates/PortalTransfer", "name": "In_2", "position": [8, 0]},
     {"include": "Templates/PortalTransfer", "name": "Out_2", "position": [8, 6]}]},
  {"name": "White", "components": [{"type": "WhitePortalManager",
     "effectGo": "EffectPrefabs/Effect_portal",
     "portal_in": ["Transfer/In_1", "Transfer/In_2"], "portal_out": ["Transfer/Out_1", "Transfer/Out_2"],
     "playerPortal_in": "White/In", "playerPortal_out": "White/Out", "playground1": "Area"}],
   "children": [
     {"include": "Templates/PortalWhite", "name": "In", "position": [-3, -7]},
     {"include": "Templates/PortalWhite", "name": "Out", "position": [3, -7], "rotation": 90}]})";

// Fixture for levels whose player does not move by itself. The level pointer refers into the
// world, so after destroying a level a test must call load() again before using obj().
struct PortalTest : ::testing::Test {
    PortalTest() { lw.seenTips(); }
    leveltest::LevelWorld lw;
    eng::Object* level = nullptr;

    // The player stays where the tests put it: the countdown never ends in these runs, and a
    // piece of food far off keeps the level from being won.
    void load(const std::string& extra) {
        level = lw.spawn(leveltest::miniLevel(
            "Level_9_9",
            R"(, {"include": "Templates/Food", "name": "Keep", "position": [30, 30]})" + extra,
            "[1.5, 0]"));
        lw.step();
    }
    eng::Object& player() { return GameManager::_instance()->m_player->object(); }
    eng::Object& obj(const char* path) { return *level->find(path); }
    // Puts the player somewhere and runs two frames, enough for the overlap to be reported and for
    // the manager to act on it. On return the player may therefore already stand at an exit.
    void putPlayer(eng::Vec3 at) {
        player().setPosition(at);
        lw.step(2);
    }
    // Counts the played sounds whose names begin with "portal". The count covers the whole run so
    // far, so tests that want one new sound compare it with an earlier reading.
    size_t portalSounds() {
        auto e = lw.effects();
        return static_cast<size_t>(std::count_if(
            e.begin(), e.end(), [](const std::string& s) { return s.starts_with("portal"); }));
    }
    // Counts effect clones across the whole world by name, since they need not be children of the
    // level.
    size_t effects() {
        size_t n = 0;
        lw.world().forEachObject([&](eng::Object& o) { n += o.name == "Effect_portal(Clone)"; });
        return n;
    }
};

TEST_F(PortalTest, FixedPairsLeadZeroToOneAndTwoToThreeWithCueSoundAndEffect) {
    load(kFixed);
    putPlayer(obj("Portals/P0").position());
    EXPECT_NEAR(player().position().x, 6, 1e-4f);
    EXPECT_NEAR(player().position().y, 3, 1e-4f);
    // The player takes the exit's angle at the moment of the jump while the portal keeps turning,
    // so the two may differ by a few degrees afterwards.
    EXPECT_NEAR(player().rotation(), obj("Portals/P1").rotation(), 3.1f); // portals spin
    EXPECT_GE(portalSounds(), 1u);
    EXPECT_GE(effects(), 1u);
    ASSERT_NE(lw.world().findByName("textPortal(Clone)"), nullptr);

    // P2 is at y -3 and its exit P3 at (6, -3), so the sign of y tells the second pair from the
    // first.
    putPlayer(obj("Portals/P2").position());
    EXPECT_NEAR(player().position().x, 6, 1e-4f);
    EXPECT_NEAR(player().position().y, -3, 1e-4f);

    // Exits lead nowhere.
    for (const char* exit : {"Portals/P1", "Portals/P3"}) {
        // The position is copied before the player arrives. Twelve frames on an exit must leave it
        // there, so a portal with an odd index below four is no entrance.
        eng::Vec3 at = obj(exit).position();
        putPlayer(at);
        lw.step(10);
        EXPECT_NEAR((player().position() - at).length(), 0, 1e-4f) << exit;
    }
}

TEST_F(PortalTest, FromTheFifthPortalOnEachLeadsToTheNext) {
    std::string portals, list;
    // Seven portals stand three units apart at y 6, from x -9 to x 9. Building the list in index
    // order matters, because a portal's place in it decides where it leads.
    for (int i = 0; i < 7; ++i) {
        std::string name = "P" + std::to_string(i);
        list += std::string(i ? ", " : "") + "\"Portals/" + name + "\"";
        portals += std::string(i ? "," : "") + R"({"include": "Templates/Portal", "name": ")" +
                   name + R"(", "position": [)" + std::to_string(-9 + 3 * i) + ", 6]}";
    }
    load(R"(,{"name": "Portals", "components": [{"type": "FixedPortalManager", "portals": [)" +
         list + "]}], \"children\": [" + portals + "]}");
    // Into the fifth: on to the sixth, which is an entrance too, and on to the last.
    putPlayer(obj("Portals/P4").position());
    // The chain starts at index 4 (x 3), passes index 5 (x 6) and ends at index 6 (x 9). The last
    // portal has no successor, so the player stays there through the remaining frames.
    lw.step(10);
    EXPECT_NEAR((player().position() - obj("Portals/P6").position()).length(), 0, 1e-4f);
}

TEST_F(PortalTest, TwoEntrancesFlaggedInOneFrameMoveThePlayerOnce) {
    load(kFixed);
    auto* m = lw.world().findObjectOfType<game::FixedPortalManager>();
    // Both flags are raised by hand because one player cannot stand on two distant entrances. The
    // manager may act on one of them per frame: the earlier pair wins, the player lands at y 3
    // rather than -3, and one sound is added.
    m->portals[0]->inPortal = true;
    m->portals[2]->inPortal = true;
    size_t before = portalSounds();
    lw.step();
    EXPECT_NEAR(player().position().y, 3, 1e-4f); // the first pair's exit
    EXPECT_EQ(portalSounds(), before + 1);
}

TEST_F(PortalTest, NoPortalMovesThePlayerWhilePausedAndAllHideOnceTheLevelIsWon) {
    load(kFixed);
    lw.world().time().timeScale = 0;
    eng::Vec3 at = obj("Portals/P0").position();
    player().setPosition(at);
    auto* m = lw.world().findObjectOfType<game::FixedPortalManager>();
    // Raised directly, so the test does not depend on contacts being reported while time stands
    // still. The manager itself has to hold back the jump.
    m->portals[0]->inPortal = true;
    lw.step(5);
    EXPECT_NEAR((player().position() - at).length(), 0, 1e-4f);
    lw.world().time().timeScale = 1;
    // The entry is withdrawn and the player moved away before the win, so the last frame tests the
    // hiding alone and not a leftover jump.
    m->portals[0]->inPortal = false;
    player().setPosition({1.5f, 0, 0});
    GameManager::_instance()->isWin = true;
    lw.step();
    for (auto& p : m->portals)
        EXPECT_FALSE(p->object().activeSelf());
}

TEST_F(PortalTest, APortalTakenAsTheLastLightIsEatenStillEndsInOneCleanWin) {
    // Spawned without load(), whose distant Keep piece would stop the level from being won. Here
    // the only extra food lies exactly on P0.
    level = lw.spawn(leveltest::miniLevel(
        "Level_9_9",
        std::string(R"(, {"include": "Templates/Food", "name": "Last", "position": [-6, 3]})") +
            kFixed,
        "[1.5, 0]", R"("BlackForcebase": 0, "canRotate": false)"));
    lw.step();
    GameManager* gm = GameManager::_instance();
    gm->m_player->CanStart = true;
    putPlayer(obj("Portals/P0").position()); // the light and the entrance in one step
    lw.step(3);
    EXPECT_TRUE(gm->isWin);
    // Exactly zero means the last piece was counted once, even though the player was moved in the
    // same stretch of frames.
    EXPECT_EQ(gm->foodAmount, 0);
    EXPECT_EQ(gm->lives, gm->livesBase);
    auto* m = lw.world().findObjectOfType<game::FixedPortalManager>(true);
    for (auto& p : m->portals)
        EXPECT_FALSE(p->object().activeSelf());
    // One more second gives a late loss the chance to show up after the win.
    lw.run(1);
    EXPECT_FALSE(gm->isOver);
}

TEST_F(PortalTest, ARandomExitIsNeverTheEntranceAndLandsTowardTheBlackHole) {
    std::set<std::string> exits;
    // Fixed seeds make each draw repeatable. Twelve of them are enough for both possible exits to
    // turn up, which the final check on the set relies on.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        lw.world().random().seed(seed);
        load(kRandom);
        auto* m = lw.world().findObjectOfType<game::RandomPortalManager>();
        EXPECT_FLOAT_EQ(m->portals[0]->object().get<eng::SpriteRenderer>()->color.a, 0.5f);
        m->portals[0]->inPortal = true; // A
        lw.step();
        eng::Vec3 p = player().position();
        // B at (10, 0) lands on (7, 0), C at (-10, 0) on (-7, 0).
        ASSERT_NEAR(std::abs(p.x), 7, 1e-4f);
        // If the entrance A were drawn, the landing point would be (0, 7), so this check and the
        // one on x together rule it out.
        ASSERT_NEAR(p.y, 0, 1e-4f);
        exits.insert(p.x > 0 ? "B" : "C");
        EXPECT_FALSE(m->portals[0]->inPortal); // one entry, one jump
        // The candidate list keeps its full size after a jump, with the entrance just used at its
        // end. B and C stay ahead of it as the possible exits.
        ASSERT_EQ(m->candidates().size(), 3u);
        EXPECT_EQ(m->candidates().back().get(), &m->portals[0]->object());
        lw.world().destroy(level);
        // Destroyed objects go at the end of a frame, so the old level needs this step before the
        // next one is spawned.
        lw.step();
    }
    EXPECT_EQ(exits.size(), 2u);
}

TEST_F(PortalTest, ARandomExitLandsAtTheAuthoredDistanceTowardTheBlackHole) {
    std::string authored = kRandom;
    // Replacing zero characters inserts the distance just before the "blackhole" key. The key must
    // be present in the text, as replace throws when given a failed find.
    authored.replace(authored.find(R"("blackhole")"), 0, R"("distance": 1.6, )");
    load(authored);
    auto* m = lw.world().findObjectOfType<game::RandomPortalManager>();
    m->portals[0]->inPortal = true;
    lw.step();
    // The draw is not seeded here, so either B or C may come up. Both lie ten units out, and 10 -
    // 1.6 leaves 8.4 on one side or the other.
    EXPECT_NEAR(std::abs(player().position().x), 8.4f, 1e-4f);
    EXPECT_NEAR(player().position().y, 0, 1e-4f);
}

TEST_F(PortalTest, ALonePortalOrAnExitOnTheBlackHoleStillLeavesThePlayerSomewhereSound) {
    load(R"(,
      {"name": "Portals", "components": [{"type": "RandomPortalManager",
         "blackhole": "Planet_1/BlackHole", "portals": ["Portals/A"]}],
       "children": [{"include": "Templates/PortalRandom", "name": "A", "position": [0, 10]}]})");
    auto* m = lw.world().findObjectOfType<game::RandomPortalManager>();
    eng::Vec3 before = player().position();
    // The entrance is the only candidate, so there is nowhere to go. The player must stay put and
    // the list must not lose its single entry.
    m->portals[0]->inPortal = true;
    lw.step();
    EXPECT_NEAR((player().position() - before).length(), 0, 1e-4f);
    EXPECT_EQ(m->candidates().size(), 1u);

    lw.world().destroy(level);
    lw.step();
    load(R"(,
      {"name": "Portals", "components": [{"type": "RandomPortalManager",
         "blackhole": "Planet_1/BlackHole", "portals": ["Portals/A", "Portals/B"]}],
       "children": [{"include": "Templates/PortalRandom", "name": "A", "position": [0, 10]},
                    {"include": "Templates/PortalRandom", "name": "B", "position": [0, 0]}]})");
    // Looked up again because the first manager went away with the destroyed level.
    m = lw.world().findObjectOfType<game::RandomPortalManager>();
    m->portals[0]->inPortal = true;
    lw.step();
    // B sits on the hole, so the direction from exit to hole has no length. Dividing by that
    // length would give NaN, which this comparison would reject.
    EXPECT_NEAR(player().position().length(), 0, 1e-4f); // a zero offset: on the exit itself
}

TEST_F(PortalTest, WhitePortalsOpenOnceWhenTheFirstAreaIsEmptyAndMoveOncePerEntry) {
    load(kWhite);
    auto* m = game::WhitePortalManager::_instance();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(obj("White/In").activeSelf());
    EXPECT_FALSE(obj("White/Out").activeSelf());
    // Several frames with the piece still in the area show that the portals wait for it to be
    // eaten or removed, not just for time to pass.
    lw.step(5);
    EXPECT_FALSE(m->shown());
    size_t sounds = portalSounds();
    lw.world().destroy(&obj("Area/Last"));
    lw.step();
    lw.step(); // the piece goes at the end of the frame; the portals open in the next
    EXPECT_TRUE(m->shown());
    EXPECT_TRUE(obj("White/In").activeSelf());
    // Opening the white portals also puts away the transfer pairs, so travelling food can use
    // those only while the first area still holds food.
    EXPECT_FALSE(obj("Transfer").activeSelf());
    EXPECT_EQ(portalSounds(), sounds + 1);
    lw.step(10);
    EXPECT_EQ(portalSounds(), sounds + 1); // only once

    // The flag is raised without moving the player to the entrance. The manager must clear it
    // after the jump, or the player would be pulled back to the exit on each following frame.
    m->playerPortal_in->inPortal = true;
    lw.step();
    EXPECT_NEAR(player().position().x, 3, 1e-4f);
    EXPECT_NEAR(player().rotation(), obj("White/Out").rotation(), 1.3f); // the portal spins on
    EXPECT_FALSE(m->playerPortal_in->inPortal);
    player().setPosition({1.5f, 0, 0});
    lw.step(3);
    EXPECT_NEAR(player().position().x, 1.5f, 1e-4f); // one entry, one move
}

TEST_F(PortalTest, TravellingFoodLeavesThroughItsOwnPairWhicheverItCrosses) {
    // Several seeds vary which pair the piece draws, and the checks are written to hold for
    // either.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        lw.world().random().seed(seed);
        load(std::string(kWhite) + R"(,
          {"include": "Templates/Food", "name": "Traveller", "position": [0, -4],
           "components": [{"type": "FoodTransferMove", "BlackHole1": "Planet_1/BlackHole",
                           "BlackHole2": "Planet_1/BlackHole"}]})");
        // load() passes no player options, so the player is held here instead: play is opened for
        // the food, while turning and the pull are switched off.
        GameManager::_instance()->m_player->CanStart = true;
        GameManager::_instance()->m_player->canRotate = false;
        GameManager::_instance()->m_player->BlackForce = 0;
        eng::Object& piece = obj("Traveller");
        auto* move = piece.get<game::FoodTransferMove>();
        lw.step();
        ASSERT_NE(move->exitPortal(), nullptr);
        eng::Object* own = move->exitPortal();
        // Drop it on the other pair's entrance first: nothing; then on its own.
        eng::Object& other = own->name == "Out_1" ? obj("Transfer/In_2") : obj("Transfer/In_1");
        // The piece is placed on the portal itself, so the contact comes from the physics step and
        // not from a direct call.
        piece.setPosition(other.position());
        lw.step(2);
        EXPECT_FALSE(move->travelling());
        piece.setPosition(move->entrancePortal()->position());
        lw.step(2);
        ASSERT_TRUE(move->travelling());
        // The run is capped at 300 frames so a piece that never arrives fails the test instead of
        // hanging it. The exit is six units from its entrance, about three seconds at 2 units a
        // second.
        for (int i = 0; i < 60 * 5 && move->travelling(); ++i)
            lw.step();
        EXPECT_FALSE(move->travelling());
        // Contact begins when the colliders touch, so the run can end short of the exit's centre.
        EXPECT_LT((piece.position() - own->position()).length(), 0.6f);
        // Both holes are the same object in this level, so the check on the parent is about the
        // piece being attached on arrival, not about changing planets.
        EXPECT_EQ(piece.parent(), move->BlackHole2.get());
        lw.world().destroy(level);
        lw.step();
    }
}

} // namespace
