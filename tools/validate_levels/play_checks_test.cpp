// Each check of what a level keeps true in play rejects a small level built to break it and
// passes its sound twin.
#include "game/level_fixture.h"
#include "tools/validate_levels/play_checks.h"
#include <gtest/gtest.h>

namespace {

using Check = void (*)(eng::World&, eng::Object&, levelcheck::Problems&);

// Rows fill these fields by position. `units`, `extra` and `player` are all strings, so two of
// them swapped in a row still compile and merely build a different level text. The defaulted
// fields stay last so that a row can end at `problem`.
struct Case {
    const char* name;
    const char* level;  // some checks hold only in the level of that name
    std::string units;  // the planets, comma-separated objects
    std::string extra;  // more children, each comma first
    std::string player; // overrides of the player's "set", comma first
    Check check;
    const char* problem;     // a piece of the expected message; empty for a sound level
    const char* canvas = ""; // a "set" for the level canvas
    std::string parts = "";  // the player's own components, comma first
};

const std::string kUnit = R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1"})";
// Left open inside the Core child: a row ends it with "}]}", which closes Core, the children list
// and the unit. The unit's own BlackHole is switched off, so the check passes over it and the
// verdict rests on Core.
const std::string kGrowing = R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1",
  "set": {"BlackHole": {"active": false}},
  "children": [{"include": "Templates/GrowingHole", "name": "Core")";
// Goes in before Core is closed, hence the leading comma. Heart has the tag and a circle collider
// but no ScaleAnim, so it still counts as deadly in Level_3_3, where Core does not.
const std::string kHeart = R"(, "children": [{"name": "Heart", "tag": "BlackHole",
  "layer": "BlackHole", "components": [{"type": "CircleCollider", "radius": 0.3,
  "isTrigger": true}]}])";
// A whole "children" member with no comma of its own, so a unit takes it after its last comma and
// can have no other "children". The sprite's 3.2 is twice the collider's radius of 1.6.
const std::string kRing = R"("children": [{"name": "Ring", "layer": "Sphere", "components": [
  {"type": "SpriteRenderer", "sprite": "Sprites/sphere_lit", "size": [3.2, 3.2]},
  {"type": "CircleCollider", "radius": 1.6, "isTrigger": true}, {"type": "SphereListener"}]}])";
// Two ringed planets whose centres are 5.8 apart. The second one's field and sphere are renamed,
// so its sphere is reached as "Planet_2/Sphere_2", which kP2 must match.
const std::string kTwoPlanets =
    R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1", "position": [-2.9, 0], )" +
    kRing + R"(}, {"include": "Templates/BlackHoleUnit", "name": "Planet_2",
    "position": [2.9, 0], "set": {"Field_1": {"name": "Field_2"},
    "Sphere_1": {"name": "Sphere_2"}}, )" +
    kRing + "}";
// Makes the player's "components" from sphere paths parted by '|', one VisibleManager a path.
// "A,B|C,D" gives two managers, listing A, B and C, D; an empty string gives an empty component
// list.
std::string Paths(const std::string& lists) {
    std::string out = R"(, "components": [)";
    std::string sep;
    size_t at = 0;
    while (at < lists.size()) {
        size_t end = lists.find('|', at);
        // The last path has no '|' after it. Left at npos, `end + 1` would wrap round to 0 and the
        // loop would start over without end.
        if (end == std::string::npos) end = lists.size();
        out += sep + R"({"type": "VisibleManager", "sphereListeners": [)" +
               lists.substr(at, end - at) + "]}";
        sep = ", ";
        at = end + 1;
    }
    return out + "]";
}
// The quotes are part of each value, so joining them with commas gives the inside of a JSON list.
// In the rows, P1,R1,P2 fails because P2 is no neighbour of the ring before it, while P2,P1,R1
// beside P1,P2,R2 passes because each planet's sphere also comes second in a path.
const std::string kP1 = R"("Planet_1/Sphere_1")", kR1 = R"("Planet_1/Ring")",
                  kP2 = R"("Planet_2/Sphere_2")", kR2 = R"("Planet_2/Ring")";
// Both arguments are pasted in as JSON: a number for the scale and a whole "[x, y]" for the light.
// The waves refer to Planet_1, so the row's units must contain it. The rows set 2.2 against a
// light at height 1.7, which is out of reach, and 4.4 against one at 1.2.
std::string Waves(const char* scale, const char* food) {
    return std::string(R"(, {"name": "Waves", "components": [{"type": "WaveManager",
      "trans": "Planet_1", "m_maxScale": )") +
           scale + R"(}]}, {"include": "Templates/Food", "name": "Food_1", "position": )" + food +
           "}";
}
// The drain sits at [6.75, -6.75], the corner opposite the wall's [-6.75, 6.75] in the half-size
// rows. Those two rows differ in `drain` alone, so it is the drain that decides between "end in
// nothing" and a sound level. Moving the wall means moving the drain with it.
std::string Wall(const char* at, const char* scale, bool drain) {
    std::string out = std::string(R"(, {"name": "Wall", "position": )") + at + R"(, "scale": )" +
                      scale +
                      R"(, "components": [{"type": "SpawnBarrier_chapter7",
      "Barriers": ["Templates/WallStone"]}]})";
    if (drain)
        out += R"(, {"name": "Drain", "tag": "BlackHole", "layer": "BlackHole",
          "position": [6.75, -6.75], "rotation": 45,
          "components": [{"type": "BoxCollider", "size": [34, 0.6], "isTrigger": true}]})";
    return out;
}
// Added to the rows whose check measures the view, that is, the wall lanes and the overlays.
const std::string kFraming = R"(, {"name": "Framing", "components": [{"type": "PlayWidth"}]})";
// The moon has to be a child of Background, since the overlay check skips the Background object's
// own sprite. At scale 1 its width of 5.9 counts as a disc of radius 5.9 / 4 = 1.475. In
// LightOnTheMoon the light is about 0.36 from the moon's centre, well within that.
std::string Moon(const char* at) {
    return std::string(R"(, {"include": "Templates/Background", "children": [{"name": "Moon",
      "position": )") +
           at + R"(, "components": [{"type": "SpriteRenderer", "sprite": "Sprites/moon",
      "size": [5.9, 5.9]}]}]})";
}
// The text is set because the overlay check ignores a caption without any, and the score would
// then overlap nothing. `at` is an anchored position on the canvas: [80, -60] lands on the hearts,
// [80, -150] stays clear of them.
std::string Score(const char* at) {
    return std::string(R"(, {"include": "Templates/ScoreBoard", "set": {"Score": {"Text":
      {"text": "Score 0", "font": "Font/站酷小薇LOGO体"}, "RectTransform": {"anchoredPosition": )") +
           at + "}}}}";
}
// A camera that moves between two stations, the upper one at `up`.
std::string Stations(const char* up) {
    // The lower station is fixed at the origin, so `up` alone decides whether Planet_2 of
    // kHighPlanet, 9 units up, is ever seen whole. From 4.5 it is cut off at both stations; from 9
    // the upper one holds it, and one is enough.
    return std::string(
               R"(, {"include": "Templates/CamStation", "name": "Cam_up_1", "position": )") +
           up + R"(}, {"include": "Templates/CamStation", "name": "Cam_down_1",
      "position": [0, 0, -10]}, {"include": "Templates/CameraFollower", "set": {"": {"CamMove":
      {"cam_up": "Cam_up_1", "cam_down": "Cam_down_1"}}}})";
}
// The advanced camera, which opens at its first upper station (`up`).
std::string AdvanceStations(const char* up, const char* down) {
    // The two rows pass the same pair of stations in opposite order. Either way the home planet is
    // whole from [0, 0], so only the opening view differs: from [0, 3] it cuts the planet's
    // sphere.
    return std::string(
               R"(, {"include": "Templates/CamStation", "name": "Cam_up_1", "position": )") +
           up + R"(}, {"include": "Templates/CamStation", "name": "Cam_down_1", "position": )" +
           down + R"(}, {"include": "Templates/CameraFollowerAdvance", "set": {"": {
      "CamMoveAdvance": {"camPositions": ["Cam_up_1", "Cam_down_1"]}}}})";
}
const std::string kHighPlanet = R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1"},
  {"include": "Templates/BlackHoleUnit", "name": "Planet_2", "position": [0, 9],
   "set": {"Sphere_1": {"name": "Sphere_2"}}})";
// A light left to take, so the level is not won at once (which hides the pause button).
const std::string kLight =
    R"(, {"include": "Templates/Food", "name": "Food_1", "position": [0, -1.5]})";
// Stops before the value of "position", so the row adds it with the closing brace, as in "[7.5,
// 0]}". The second sphere keeps the name Sphere_1, which the expected message relies on.
const std::string kPlanetAt = R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1"},
  {"include": "Templates/BlackHoleUnit", "name": "Planet_2", "position": )";

// The commas are the rows' business. `player`, `parts` and `extra` follow something already
// written and must begin with one if not empty; `canvas` is alone in its "set" and must not. The
// player flies Planet_1/Field_1, so the units of every row need a Planet_1.
std::string LevelJson(const Case& c) {
    return R"({"name": ")" + std::string(c.level) + R"(", "children": [)" + c.units + R"(,
      {"include": "Templates/Player", "position": [1.5, 0],
       "set": {"": {"PlayerMove": {"flyFields": ["Planet_1/Field_1"]}})" +
           c.player + "}" + c.parts + R"(},
      {"name": "GameManager", "components": [{"type": "GameManager"}]},
      {"include": "Templates/LevelCanvas", "set": {)" +
           c.canvas + "}}" + c.extra + "]}";
}

// GoogleTest builds a new fixture for each row, so no level is left in the world for the next one.
struct PlayChecks : ::testing::TestWithParam<Case> {
    leveltest::LevelWorld lw;
};

TEST_P(PlayChecks, NamesTheBrokenRule) {
    const Case& c = GetParam();
    eng::Object* level = lw.spawn(LevelJson(c), c.level);
    levelcheck::Problems problems;
    c.check(lw.world(), *level, problems);
    std::string all;
    for (auto& p : problems)
        all += p + "\n";
    // A sound level must give no line at all. A broken one needs the expected piece somewhere in
    // the joined lines, so further problems beside it do not fail the row.
    if (std::string(c.problem).empty())
        EXPECT_TRUE(problems.empty()) << all;
    else
        EXPECT_NE(all.find(c.problem), std::string::npos) << all;
}

// This check and the next take no world, so these wrappers give them the signature that Case
// stores.
void Deadly(eng::World&, eng::Object& level, levelcheck::Problems& out) {
    levelcheck::CheckPlanetsStayDeadly(level, out);
}
void Spheres(eng::World&, eng::Object& level, levelcheck::Problems& out) {
    levelcheck::CheckSpherePaths(level, out);
}

// Built at start-up from the strings above, which are initialised in the order they are written,
// so it has to stay below them. A sound row is best kept close to its broken twin: the first and
// third rows share the same units, and only the change from Level_3_3 to Level_1_1, where growth
// does not run, turns the failure into a pass.
const Case kCases[] = {
    {"GrownHoleLeavesNothingDeadly", "Level_3_3", kGrowing + "}]}", "", "", Deadly,
     "stops being deadly"},
    {"GrownHoleKeepsItsHeart", "Level_3_3", kGrowing + kHeart + "}]}", "", "", Deadly, ""},
    {"AHoleThatNeverGrowsStaysDeadly", "Level_1_1", kGrowing + "}]}", "", "", Deadly, ""},
    {"PathGoesFromOnePlanetsRingToTheOtherSphere", "Level_7_2", kTwoPlanets, "", "", Spheres,
     "neither inside it nor its neighbour", "", Paths(kP1 + "," + kR1 + "," + kP2)},
    {"APlanetFirstInItsOwnPathOnlyStaysLit", "Level_7_2", kTwoPlanets, "", "", Spheres, "stays lit",
     "", Paths(kP1 + "," + kR1 + "|" + kP2 + "," + kR2)},
    {"EachPlanetsPathComesInFromTheOther", "Level_7_2", kTwoPlanets, "", "", Spheres, "", "",
     Paths(kP2 + "," + kP1 + "," + kR1 + "|" + kP1 + "," + kP2 + "," + kR2)},
    {"WavesShortOfEveryLight", "Level_8_1", kUnit, Waves("2.2", "[0, 1.7]"), "",
     levelcheck::CheckWavesThreaten, "cover no light"},
    {"WavesOverALowLight", "Level_8_1", kUnit, Waves("4.4", "[0, 1.2]"), "",
     levelcheck::CheckWavesThreaten, ""},
    {"WallLanesOutOfView", "Level_2_1", kUnit, Wall("[-4.5, 4.5]", "1", true) + kFraming, "",
     levelcheck::CheckWallLanes, "never cross the view"},
    {"WallLanesThatEndInNothing", "Level_2_1", kUnit,
     Wall("[-6.75, 6.75]", "0.5", false) + kFraming, "", levelcheck::CheckWallLanes,
     "end in nothing"},
    {"WallAtHalfSizeIntoADrain", "Level_2_1", kUnit, Wall("[-6.75, 6.75]", "0.5", true) + kFraming,
     "", levelcheck::CheckWallLanes, ""},
    {"HeartsInTheMiddleOfThePlay", "Level_1_1", kUnit, kFraming,
     R"(, "PlayerLives": {"ViewCorner": {"inset": [8.9, 5]}})", levelcheck::CheckOverlays,
     "PlayerLives/Life_1\" is drawn over"},
    {"CaptionOverThePlanet", "Level_1_1", kUnit, kFraming, "", levelcheck::CheckOverlays,
     "BeginText/chapter\" is drawn over",
     R"("BeginText": {"RectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5]}})"},
    {"CaptionAndHeartsClear", "Level_1_1", kUnit, kFraming, "", levelcheck::CheckOverlays, ""},
    {"PauseButtonOverTheMoon", "Level_1_1", kUnit, kFraming + kLight + Moon("[7.5, 4.3, -0.1]"), "",
     levelcheck::CheckOverlays, "PauseButton\" is drawn over \"Level_1_1(Clone)/Background/Moon"},
    {"PauseButtonOverAPlanet", "Level_1_1", kPlanetAt + "[7.5, 4.3]}", kFraming + kLight, "",
     levelcheck::CheckOverlays, "PauseButton\" is drawn over \"Level_1_1(Clone)/Planet_2"},
    {"LightsLeftOverAPlanet", "Level_1_1", kPlanetAt + "[-7.0, 3.2]}", kFraming + kLight, "",
     levelcheck::CheckOverlays, "LightsLeft\" is drawn over \"Level_1_1(Clone)/Planet_2"},
    {"LightOnTheMoon", "Level_1_1", kUnit,
     kFraming + Moon("[2.6, 1.6, -0.1]") +
         R"(, {"include": "Templates/Food", "name": "Food_1", "position": [2.9, 1.8]})",
     "", levelcheck::CheckOverlays, "Food_1\" lies on \"Level_1_1(Clone)/Background/Moon"},
    {"ScoreOverTheHearts", "Level_1_1", kUnit, kFraming + Score("[80, -60]"), "",
     levelcheck::CheckOverlays, "Score\" and \"Level_1_1(Clone)/Player/PlayerLives"},
    {"APlanetOutOfTheStillView", "Level_1_1", kPlanetAt + "[7.5, 0]}", kFraming, "",
     levelcheck::CheckOverlays, "Planet_2/Sphere_1\" is cut off by the view"},
    {"APlanetNoStationShowsWhole", "Level_1_1", kHighPlanet, kFraming + Stations("[0, 4.5, -10]"),
     "", levelcheck::CheckOverlays,
     "Planet_2/Sphere_2\" is cut off by the view at every camera station"},
    {"EachPlanetWholeFromItsStation", "Level_1_1", kHighPlanet, kFraming + Stations("[0, 9, -10]"),
     "", levelcheck::CheckOverlays, ""},
    {"TheLevelOpensOnTheHomePlanetCut", "Level_1_1", kUnit,
     kFraming + AdvanceStations("[0, 3, -10]", "[0, 0, -10]"), "", levelcheck::CheckOverlays,
     "opens with the player's sphere \"Level_1_1(Clone)/Planet_1/Sphere_1"},
    {"TheLevelOpensOnTheHomePlanetWhole", "Level_1_1", kUnit,
     kFraming + AdvanceStations("[0, 0, -10]", "[0, 3, -10]"), "", levelcheck::CheckOverlays, ""},
    {"MoonAndScoreClearOfTheInterface", "Level_1_1", kUnit,
     kFraming + kLight + Moon("[4.2, 2.6, -0.1]") + Score("[80, -150]"), "",
     levelcheck::CheckOverlays, "", R"("LightsLeft": {"active": false})"},
};

// The row's name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, PlayChecks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
