/*
 * Runs the level file check on the built levels and on small levels composed as JSON text. A
 * temporary asset root holds the composed files and links to the other built folders, so their
 * templates resolve as usual. One helper builds a sound level whose parts can be replaced one at a
 * time; a test first shows that the unaltered level passes, and the table of cases then replaces a
 * part and looks for the matching message.
 */
#include "tools/validate_levels/level_validator.h"
#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An asset root that shares every folder of the built one but its own "Levels".
class LevelsRoot {
  public:
    LevelsRoot() {
        // Process id and counter together keep the folder name unique across parallel test
        // processes and across roots in one process.
        static std::atomic<int> next{0};
        root_ = fs::temp_directory_path() /
                ("gd_levels_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Levels");
        // "Levels" is left out of the links so that write puts its files in the temporary folder
        // and not among the built levels.
        for (auto& e : fs::directory_iterator(GD_ASSET_DIR))
            if (e.path().filename() != "Levels")
                fs::create_directory_symlink(e.path(), root_ / e.path().filename());
        fs::copy_file(fs::path(GD_ASSET_DIR) / "Levels/Start_0.json",
                      root_ / "Levels/Start_0.json");
    }
    // Only the links are deleted, not the folders they point to.
    ~LevelsRoot() { fs::remove_all(root_); }
    // Replaces a file of the same name. The temporary stream closes at the end of the statement,
    // so the level is complete on disk before a check reads it.
    void write(const std::string& name, const std::string& json) const {
        std::ofstream(root_ / "Levels" / (name + ".json")) << json;
    }
    std::string str() const { return root_.string(); }

  private:
    fs::path root_;
};

// A small sound level; each case below breaks one thing in it.
std::string Level(const std::string& name = "Level_9_1", const std::string& unit = "",
                  const std::string& food = "[-1.5, 0]", const std::string& fields = "",
                  const std::string& referee = R"({"type": "GameManager"})",
                  bool refereeFirst = false, const std::string& canvas = "Templates/LevelCanvas") {
    std::string gm = R"({"name": "GameManager", "components": [)" + referee + "]}";
    // An empty `unit` or `fields` selects the default, which lets a caller skip to a later
    // argument. `food` has no such fallback: it goes into the text as it is and must be valid
    // JSON.
    std::string u =
        unit.empty() ? R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1"})" : unit;
    std::string f = fields.empty() ? R"(["Planet_1/Field_1"])" : fields;
    // The name has to stay the first member, in exactly this spelling, because the case loop below
    // cuts it out by position. `refereeFirst` decides whether the referee stands before or after
    // the player; it is inserted exactly once either way.
    return R"({"name": ")" + name + R"(", "children": [)" + u + "," +
           (refereeFirst ? gm + "," : "") +
           R"({"include": "Templates/Food", "name": "Food_1", "position": )" + food + R"(},
            {"include": "Templates/Player", "position": [1.5, 0],
             "set": {"": {"PlayerMove": {"flyFields": )" +
           f + R"(}}}},)" + (refereeFirst ? "" : gm + ",") + R"({"include": ")" + canvas +
           R"("}]})";
}

TEST(Validator, TheShippedPlayLevelsAreSound) {
    // Every built level is checked even after one fails, but only the first problem of each is
    // printed.
    for (const std::string& name : levelcheck::LevelNames(GD_ASSET_DIR)) {
        auto problems = levelcheck::CheckLevelFile(GD_ASSET_DIR, name);
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems[0]);
    }
}

TEST(Validator, TheSmallLevelOfTheseCasesIsSound) {
    LevelsRoot root;
    root.write("Level_9_1", Level());
    auto problems = levelcheck::CheckLevelFile(root.str(), "Level_9_1");
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A case passes if any reported problem contains its message. Further problems are allowed,
// because one broken part can upset several rules at once.
TEST(Validator, EachBrokenContractIsNamed) {
    // The second unit's field is renamed to Field_3, so the numbers run 1, 3. The text serves two
    // cases: with both fields listed the gap is the fault, and with the default list Field_3 is
    // the one left out.
    const std::string twoUnits = R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1"},
        {"include": "Templates/BlackHoleUnit", "name": "Planet_3", "position": [12, 0],
         "set": {"Field_1": {"name": "Field_3"}}})";
    // Written out by hand rather than included, so that the black hole comes before the sphere
    // among the children.
    const std::string sphereSecond = R"({"name": "Planet_1", "children": [
        {"name": "BlackHole", "tag": "BlackHole", "layer": "BlackHole",
         "components": [{"type": "CircleCollider", "radius": 0.3, "isTrigger": true}]},
        {"name": "Sphere_1", "layer": "Sphere", "components": [
          {"type": "CircleCollider", "radius": 2.4, "isTrigger": true}, {"type": "SphereListener"}]},
        {"name": "Field_1", "layer": "Field", "components": [
          {"type": "CircleCollider", "radius": 3.6, "isTrigger": true},
          {"type": "FlyField", "blackhole": "Planet_1/BlackHole"}]}]})";
    // Dropping the number changes the field's path too, so the case using this also lists
    // "Planet_1/Field"; the default list would point at a name that no longer exists.
    const std::string renamed = R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1",
        "set": {"Field_1": {"name": "Field"}}})";
    // Overrides the reference with null and leaves the field itself in place.
    const std::string noHole = R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1",
        "set": {"Field_1": {"FlyField": {"blackhole": null}}}})";
    struct Case {
        const char* what;
        std::string level;
        // A part of the expected problem text, not the whole of it.
        const char* message;
    };
    // Arguments a case does not test keep their sound values. For the food case, the player stands
    // at (1.5, 0) and the food at (1.9, 0.3), a distance of 0.5, against 3 in the sound level.
    const Case cases[] = {
        {"a field without a number",
         Level("Level_9_1", renamed, "[-1.5, 0]", R"(["Planet_1/Field"])"),
         "carries no number from 1"},
        {"fields 1 and 3",
         Level("Level_9_1", twoUnits, "[-1.5, 0]", R"(["Planet_1/Field_1", "Planet_3/Field_3"])"),
         "2 is missing"},
        {"a field left out of the list", Level("Level_9_1", twoUnits),
         "is not in the player's flyFields"},
        {"the sphere second", Level("Level_9_1", sphereSecond),
         "is not a sphere with a SphereListener"},
        {"a field without its black hole", Level("Level_9_1", noHole), "names no black hole"},
        {"food in reach at the start", Level("Level_9_1", "", "[1.9, 0.3]"),
         "within the player's pickup reach"},
        {"lives and images apart",
         Level("Level_9_1", "", "[-1.5, 0]", "", R"({"type": "GameManager", "livesBase": 4})"),
         "livesBase is 4 but the player shows 3"},
        {"the referee first",
         Level("Level_9_1", "", "[-1.5, 0]", "", R"({"type": "GameManager"})", true),
         "the player must tick first"},
        {"no panels",
         Level("Level_9_1", "", "[-1.5, 0]", "", R"({"type": "GameManager"})", false,
               "Templates/Background"),
         "no active object named \"Canvas\""},
        {"a dangling reference", Level("Level_9_1", "", "[-1.5, 0]", R"(["Planet_1/Nowhere"])"),
         "refers to \"Planet_1/Nowhere\", which does not exist"},
        {"Level_7_3 without its play ground", Level("Level_7_3"), "no child \"PlayGround\""},
        {"an advanced camera short of stations",
         Level("Level_9_1", R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1"},
             {"include": "Templates/CamStation", "name": "Cam_up_1"},
             {"include": "Templates/CameraFollowerAdvance",
              "set": {"": {"CamMoveAdvance": {"camPositions": ["Cam_up_1"]}}}})"),
         "no up and down stations for the field \"Field_1\""},
    };
    // One root serves all cases, since each writes its level again before checking it.
    LevelsRoot root;
    for (const Case& c : cases) {
        // The opening {"name": " takes ten characters, so the name starts at index 10. The length
        // 9 fits names like "Level_7_3"; a level with a two-digit number would be cut short.
        std::string name = c.level.substr(10, 9);
        root.write(name, c.level);
        // The file is checked under the level's own name, which lets the Level_7_3 case meet the
        // rule for its play ground.
        auto problems = levelcheck::CheckLevelFile(root.str(), name);
        bool named = false;
        for (const std::string& p : problems)
            named |= p.find(c.message) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": "
                           << (problems.empty() ? "no problem found" : problems[0]);
    }
}

TEST(Validator, AMissingLevelIsAProblemAndAWordLevelHasNoneToCheck) {
    LevelsRoot root;
    // Nothing has written Level_9_2 into this root, so the absent file itself must be the single
    // problem.
    EXPECT_EQ(levelcheck::CheckLevelFile(root.str(), "Level_9_2").size(), 1u);
    // This level has neither player nor referee nor canvas, yet no problem may be reported for it.
    root.write("Level_9_4", R"({"name": "Level_9_4"})");
    EXPECT_TRUE(levelcheck::CheckLevelFile(root.str(), "Level_9_4").empty());
}

} // namespace
