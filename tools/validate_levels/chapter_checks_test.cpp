// Each chapter check rejects a small level built to break it, and passes its sound twin.
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level_fixture.h"
#include "tools/validate_levels/chapter_checks.h"
#include <gtest/gtest.h>

namespace {

// One row of the table, which is one test. The fields are plain string literals that live as long
// as the program, so rows can be copied into the test parameters without owning anything. A new
// rule gets a new row; the test body below needs no change.
struct Case {
    // Becomes the last part of the test's name through the generator at the end of the file, so it
    // must be unique in the table and hold only letters and digits, as gtest asks of parameter
    // names.
    const char* name;
    // The name decides which rules apply, so it can't be swapped freely. The hidden light rows
    // need "Level_7_3", the conversion rows use "Level_9_1", "Level_9_2" or "Level_9_4" according
    // to the sequence they upset, and the portal and sphere rows share "Level_9_1".
    const char* level;   // the level's name matters to the conversion and the hidden light
    // JSON text, not a full document. It starts with a comma because it is spliced in behind
    // children the small level already has, and it may hold several objects. Without that comma
    // the joined text would not parse.
    const char* extra;   // children added to a small level (a planet at the origin)
    // Matched as a substring, so a row can pin just the telling words or go as far as the object's
    // path, as FixedExitInTheKillRadius does to prove that the black hole is what the exit hits.
    const char* problem; // a piece of the expected message; empty for a sound level
};

// The sound pieces the broken cases change.
const char* kFixedOk = R"(,
  {"include": "Templates/Food", "name": "Keep", "position": [-1.5, 1.5]},
  {"name": "Portals", "components": [{"type": "FixedPortalManager",
     "portals": ["Portals/P0", "Portals/P1"]}],
   "children": [{"include": "Templates/Portal", "name": "P0", "position": [0, 2.2]},
                {"include": "Templates/Portal", "name": "P1", "position": [0, -2]}]})";

// Spawns the row's level into the caller's world and runs the chapter checks alone, without the
// rest of the validator. The third argument is the same for each row, so rows differ only in level
// name and added children. The level stays in `lw`, which must outlive this call; the result is
// plain strings.
std::vector<std::string> Check(leveltest::LevelWorld& lw, const Case& c) {
    eng::Object* level = lw.spawn(leveltest::miniLevel(c.level, c.extra, "[1.5, 0]"));
    return levelcheck::CheckChapterObjects(lw.world(), *level);
}

// gtest builds a new fixture for each row, so each level gets a world of its own and objects
// spawned for one row can't satisfy or upset the checks of another.
struct ChapterChecks : ::testing::TestWithParam<Case> {
    leveltest::LevelWorld lw;
};

// A sound row must give no problem at all, while a broken row passes as soon as its message turns
// up. Further problems are tolerated there, because one broken piece may upset more than one rule.
TEST_P(ChapterChecks, NamesTheBrokenContract) {
    auto problems = Check(lw, GetParam());
    // Joined into one text so that a single search covers all the messages and a failing test
    // prints everything that was found. The line break keeps a piece from matching across the end
    // of one message and the start of the next.
    std::string all;
    for (auto& p : problems)
        all += p + "\n";
    // The sound case needs its own branch: searching for an empty piece succeeds in any text, even
    // an empty one, so the search below would pass whatever the check had reported.
    if (std::string(GetParam().problem).empty()) {
        EXPECT_TRUE(problems.empty()) << all;
    } else {
        EXPECT_NE(all.find(GetParam().problem), std::string::npos) << all;
    }
}

// Most rows change one number or name. The sound pair stands at (0, 2.2) and (0, -2); moving the
// entrance to (0, 5) puts it out of reach, and a stone at (0.1, -2) covers the exit. The transfer
// food circles the origin at 1.8, so the exit at (0, -1.8) fits and the entrance at (0, 1.0) is
// the one off the orbit. SphereInsideAnother lists radius 2 before 1.2, the right order, so that
// only the nesting is wrong.
const Case kCases[] = {
    {"FixedPairSound", "Level_9_1", kFixedOk, ""},
    {"FixedPairIncomplete", "Level_9_1", R"(,
      {"name": "Portals", "components": [{"type": "FixedPortalManager",
         "portals": ["Portals/P0", "Portals/P1", "Portals/P2"]}],
       "children": [{"include": "Templates/Portal", "name": "P0", "position": [0, 2.2]},
                    {"include": "Templates/Portal", "name": "P1", "position": [0, -2]},
                    {"include": "Templates/Portal", "name": "P2", "position": [2, 0]}]})",
     "pairs need an even number"},
    {"FixedEntranceOutOfReach", "Level_9_1", R"(,
      {"name": "Portals", "components": [{"type": "FixedPortalManager",
         "portals": ["Portals/P0", "Portals/P1"]}],
       "children": [{"include": "Templates/Portal", "name": "P0", "position": [0, 5]},
                    {"include": "Templates/Portal", "name": "P1", "position": [0, -2]}]})",
     "out of the player's reach"},
    {"FixedExitInAStone", "Level_9_1", R"(,
      {"include": "Templates/Barrier", "name": "Stone", "position": [0.1, -2]},
      {"name": "Portals", "components": [{"type": "FixedPortalManager",
         "portals": ["Portals/P0", "Portals/P1"]}],
       "children": [{"include": "Templates/Portal", "name": "P0", "position": [0, 2.2]},
                    {"include": "Templates/Portal", "name": "P1", "position": [0, -2]}]})",
     "lands inside"},
    {"FixedExitInTheKillRadius", "Level_9_1", R"(,
      {"name": "Portals", "components": [{"type": "FixedPortalManager",
         "portals": ["Portals/P0", "Portals/P1"]}],
       "children": [{"include": "Templates/Portal", "name": "P0", "position": [0, 2.2]},
                    {"include": "Templates/Portal", "name": "P1", "position": [0.4, 0]}]})",
     "lands inside \"Level_9_1(Clone)/Planet_1/BlackHole\""},
    {"RandomLandingOutsideEveryField", "Level_9_1", R"(,
      {"name": "Portals", "components": [{"type": "RandomPortalManager",
         "blackhole": "Planet_1/BlackHole", "distance": 1,
         "portals": ["Portals/A", "Portals/B"]}],
       "children": [{"include": "Templates/PortalRandom", "name": "A", "position": [0, 2.2]},
                    {"include": "Templates/PortalRandom", "name": "B", "position": [9, 0]}]})",
     "lands outside every field"},
    {"RandomLonePortal", "Level_9_1", R"(,
      {"name": "Portals", "components": [{"type": "RandomPortalManager",
         "blackhole": "Planet_1/BlackHole", "portals": ["Portals/A"]}],
       "children": [{"include": "Templates/PortalRandom", "name": "A", "position": [0, 2.2]}]})",
     "two or more portals"},
    {"TransferEntranceOffTheOrbit", "Level_9_1", R"(,
      {"name": "Area", "children": [{"include": "Templates/Food", "name": "T", "position": [1.8, 0],
        "components": [{"type": "FoodTransferMove", "BlackHole1": "Planet_1/BlackHole",
                        "BlackHole2": "Planet_1/BlackHole"}]}]},
      {"name": "Transfer", "children": [
        {"include": "Templates/PortalTransfer", "name": "In", "position": [0, 1.0]},
        {"include": "Templates/PortalTransfer", "name": "Out", "position": [0, -1.8]}]},
      {"name": "White", "components": [{"type": "WhitePortalManager",
         "portal_in": ["Transfer/In"], "portal_out": ["Transfer/Out"], "playground1": "Area",
         "playerPortal_in": "White/In", "playerPortal_out": "White/Out"}],
       "children": [{"include": "Templates/PortalWhite", "name": "In", "position": [-2.2, 0]},
                    {"include": "Templates/PortalWhite", "name": "Out", "position": [0, 1.6]}]})",
     "is off the orbit"},
    {"TravellingFoodWithoutWhitePortals", "Level_9_1", R"(,
      {"include": "Templates/Food", "name": "T", "position": [1.8, 0],
       "components": [{"type": "FoodTransferMove", "BlackHole1": "Planet_1/BlackHole",
                       "BlackHole2": "Planet_1/BlackHole"}]})",
     "no WhitePortalManager"},
    {"ConversionPieceWithoutItsBlackHole", "Level_9_2", R"(,
      {"name": "Ring", "position": [0, 0], "children": [{"name": "Convert",
        "components": [{"type": "FoodToBarrier"}], "children": [
        {"name": "first", "children": [{"include": "Templates/ConvertFood", "name": "a", "position": [0, 2]}]},
        {"name": "second", "children": [{"include": "Templates/ConvertStone", "name": "b", "position": [0, -2]}]},
        {"name": "third", "children": [{"include": "Templates/ConvertFood", "name": "c", "position": [-2, 0]}]}]}]}
      )",
     "finds no BlackHole"},
    {"ConversionGroupMissing", "Level_9_2", R"(,
      {"name": "Convert", "components": [{"type": "FoodToBarrier"}], "children": [
        {"name": "first", "children": [{"include": "Templates/ConvertFood", "name": "a", "position": [0, 2]}]},
        {"name": "fifth", "children": []}]})",
     "has no group \"second\""},
    {"ConversionWrongStart", "Level_9_1", R"(,
      {"name": "Convert", "components": [{"type": "FoodToBarrier"}], "children": [
        {"name": "second", "children": [{"include": "Templates/ConvertStone", "name": "b", "position": [0, -2]}]}]})",
     "starts as stone but its group's sequence expects light"},
    {"ConversionInALevelThatNeverRunsIt", "Level_9_4", R"(,
      {"name": "Convert", "components": [{"type": "FoodToBarrier"}]})",
     "never runs"},
    {"HiddenFoodOutsidePlayGround", "Level_7_3", R"(,
      {"name": "PlayGround", "children": [{"include": "Templates/Food", "name": "In", "position": [-1.5, 1.5]}]},
      {"include": "Templates/Food", "name": "Out", "position": [-1.5, -1.5]})",
     "is not under \"PlayGround\""},
    {"HiddenFoodWithoutATrigger", "Level_7_3", R"(,
      {"name": "PlayGround", "children": [
        {"include": "Templates/Food", "name": "Seen", "position": [-1.5, 1.5]},
        {"name": "Shut", "active": false, "children": [
          {"include": "Templates/Food", "name": "Unseen", "position": [-1.5, -1.5]}]}]})",
     "has no trigger that reveals it"},
    {"TriggerWithoutHideFood", "Level_7_3", R"(,
      {"name": "PlayGround", "children": [
        {"include": "Templates/Food", "name": "Seen", "position": [-1.5, 1.5]},
        {"name": "Trigger", "position": [0, 2], "layer": "Sphere", "components": [
          {"type": "CircleCollider", "radius": 0.3, "isTrigger": true}, {"type": "SphereTrigger"}]}]})",
     "has no child \"HideFood\""},
    {"SpheresInnermostFirst", "Level_9_1", R"(,
      {"include": "Templates/Food", "name": "Keep", "position": [-1.5, 1.5]},
      {"name": "Inner", "layer": "Sphere", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/sphere_lit"},
        {"type": "CircleCollider", "radius": 1.2, "isTrigger": true}, {"type": "SphereListener"}]},
      {"name": "Vis", "components": [{"type": "VisibleManager",
         "sphereListeners": ["Inner", "Planet_1/Sphere_1"]}]})",
     "not listed outermost first"},
    {"SphereInsideAnother", "Level_9_1", R"(,
      {"include": "Templates/Food", "name": "Keep", "position": [-1.5, 1.5]},
      {"name": "Outer", "layer": "Sphere", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/sphere_lit"},
        {"type": "CircleCollider", "radius": 2, "isTrigger": true}, {"type": "SphereListener"}],
       "children": [{"name": "Inner", "layer": "Sphere", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/sphere_lit"},
        {"type": "CircleCollider", "radius": 1.2, "isTrigger": true}, {"type": "SphereListener"}]}]},
      {"name": "Vis", "components": [{"type": "VisibleManager",
         "sphereListeners": ["Outer", "Outer/Inner"]}]})",
     "would vanish with it"},
};

// The generator names each test after its row instead of its index, so a failure reads as
// NamesTheBrokenContract/FixedExitInAStone and stays the same when rows are added or moved. It
// also lets one row be run alone with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Levels, ChapterChecks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
