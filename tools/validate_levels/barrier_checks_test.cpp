// The checks for barrier, spawner, black-hole and boundary levels: each small level below
// passed the validator before these checks and breaks exactly one thing they look for.
#include "tools/validate_levels/level_validator.h"
#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An asset root beside the built one with its own "Levels".
class Root {
  public:
    // The process id separates test programs running at once, and the counter separates roots
    // within one program. Clearing the path first removes what an earlier process with the same id
    // may have left.
    Root() {
        static std::atomic<int> next{0};
        root_ = fs::temp_directory_path() /
                ("gd_barrier_levels_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Levels");
        // The built assets are linked rather than copied. "Levels" is left out so that this root
        // gets a real directory, and the tests write their files there instead of into the built
        // assets.
        for (auto& e : fs::directory_iterator(GD_ASSET_DIR))
            if (e.path().filename() != "Levels")
                fs::create_directory_symlink(e.path(), root_ / e.path().filename());
        fs::copy_file(fs::path(GD_ASSET_DIR) / "Levels/Start_0.json",
                      root_ / "Levels/Start_0.json");
    }
    // Removing the tree deletes the links themselves and leaves the assets they point to.
    ~Root() { fs::remove_all(root_); }
    std::vector<std::string> check(const std::string& name, const std::string& json) const {
        // The stream is a temporary, so it closes at the end of this statement and the file is
        // complete before the validator opens it. Writing the same name again replaces the earlier
        // level.
        std::ofstream(root_ / "Levels" / (name + ".json")) << json;
        return levelcheck::CheckLevelFile(root_.string(), name);
    }

  private:
    fs::path root_;
};

// One hole, the player, one piece of light, the referee and the canvas; `extra` adds
// children, `unit` replaces the black hole unit, `player` its position.
std::string
Level(const std::string& name, const std::string& extra = "", const std::string& food = "[-1.5, 0]",
      const std::string& player = "[1.5, 0]",
      const std::string& unit = R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1"})",
      bool referee = true) {
    // `extra` is pasted straight after the canvas entry, so it must begin with a comma and hold
    // complete children. A replacement `unit` must keep the name Planet_1 and a child Field_1,
    // because the player's flyFields refer to that path.
    return R"({"name": ")" + name + R"(", "children": [)" + unit +
           R"(,{"include": "Templates/Food", "name": "Food_1", "position": )" + food + R"(},
            {"include": "Templates/Player", "position": )" +
           player + R"(,
             "set": {"": {"PlayerMove": {"flyFields": ["Planet_1/Field_1"]}}}})" +
           (referee ? R"(,{"name": "GameManager", "components": [{"type": "GameManager"}]})" : "") +
           R"(,{"include": "Templates/LevelCanvas"})" + extra + "]}";
}

// A list with one real template, so that cases about a spawner's other needs do not also fail for
// having nothing to spawn.
const char* kStones = R"(["Templates/Stone"])";

// The baseline for the cases below: since the default level gives no problems, a message found
// there comes from the case's own change. The front() call is evaluated only when the expectation
// fails, so an empty list is never read.
TEST(BarrierChecks, TheSmallLevelIsSound) {
    Root root;
    auto problems = root.check("Level_9_3", Level("Level_9_3"));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(BarrierChecks, EachBrokenContractIsNamed) {
    // Left open after the "Barriers" key. The case that uses it adds "[]}]}", which gives an empty
    // list and then closes the component, the component list and the object.
    const std::string spawner =
        std::string(R"(,{"name": "Ring", "components": [{"type": "SpawnBarriers",
        "BlackHole": "Planet_1/BlackHole", "Barriers": )");
    // `message` is a fragment of the expected problem, so object paths may change without touching
    // the table, but rewording a check's message means updating it here.
    struct Case {
        const char* what;
        std::string name, level;
        const char* message;
    };
    // Most cases use Level_9_3, a name that no level-specific spawner rule matches. The burst and
    // stream cases must be called Level_2_2 and Level_2_3, because the checks choose the required
    // partner by level name.
    const Case cases[] = {
        {"light far from every orbit", "Level_9_3", Level("Level_9_3", "", "[6, 0]"),
         "out of reach of every orbit"},
        {"light inside the hole", "Level_9_3", Level("Level_9_3", "", "[0.1, 0]"),
         "inside the deadly area"},
        {"a sphere switched off", "Level_9_3",
         Level("Level_9_3", "", "[-1.5, 0]", "[1.5, 0]",
               R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1",
                   "set": {"Sphere_1": {"CircleCollider": {"enabled": false}}}})"),
         "has no collider switched on"},
        {"light switched off", "Level_9_3",
         Level("Level_9_3",
               R"(,{"include": "Templates/Food", "name": "Food_2", "position": [0, 1.5],
                "set": {"": {"CircleCollider": {"enabled": false}}}})"),
         "has no collider switched on"},
        {"a player without a referee", "Level_9_3",
         Level("Level_9_3", "", "[-1.5, 0]", "[1.5, 0]",
               R"({"include": "Templates/BlackHoleUnit", "name": "Planet_1"})", false),
         "no GameManager"},
        {"a player on its hole", "Level_9_3", Level("Level_9_3", "", "[-1.5, 0]", "[0.2, 0]"),
         "starts on its black hole"},
        {"a ring spawner with nothing to spawn", "Level_9_3", Level("Level_9_3", spawner + "[]}]}"),
         "has no barrier templates"},
        {"a burst without its hole", "Level_2_2",
         Level(
             "Level_2_2",
             std::string(
                 R"(,{"name": "Burst", "components": [{"type": "SpawnBarrier_chapter7", "Barriers": )") +
                 kStones + "}]}"),
         "has no blackHole"},
        {"a stream without its target", "Level_2_3",
         Level(
             "Level_2_3",
             std::string(
                 R"(,{"name": "Stream", "components": [{"type": "SpawnBarrier_chapter7", "Barriers": )") +
                 kStones + "}]}"),
         "has no child \"tar\""},
        {"a manager of one spawner", "Level_2_3",
         Level("Level_2_3",
               std::string(R"(,{"name": "M", "components": [{"type": "SpawnManager"}], "children": [
               {"name": "S", "components": [{"type": "SpawnBarrier_chapter7", "Barriers": )") +
                   kStones + R"(}], "children": [{"name": "tar"}]}]})"),
         "fewer than four spawners"},
        {"a boundary nobody switches", "Level_9_3",
         Level("Level_9_3", R"(,{"name": "Boundary", "tag": "BoundaryParent", "children": [
               {"include": "Templates/BoundaryBar", "position": [0, 3]}]})"),
         "no BoundaryManager"},
        {"phases without a boundary", "Level_9_3",
         Level("Level_9_3", R"(,{"include": "Templates/BoundaryPhases"})"),
         "no active object tagged \"BoundaryParent\""},
        {"phases without their animations", "Level_9_3",
         Level("Level_9_3", R"(,{"name": "Boundary", "tag": "BoundaryParent"},
               {"name": "Phases", "components": [{"type": "BoundaryManager"}]})"),
         "no timeline at \"boudary_sprite/bondary_danger\""},
    };
    // One root serves all the cases; each writes its level file just before it is checked.
    Root root;
    for (const Case& c : cases) {
        auto problems = root.check(c.name, c.level);
        bool named = false;
        // One matching problem is enough, so a case may raise others as well: a change can break a
        // second rule without failing the test.
        for (const std::string& p : problems)
            named |= p.find(c.message) != std::string::npos;
        // A failure does not stop the loop, so one run shows all the cases that miss. Only the
        // first problem is printed as a hint.
        EXPECT_TRUE(named) << c.what << ": "
                           << (problems.empty() ? "no problem found" : problems[0]);
    }
}

} // namespace
