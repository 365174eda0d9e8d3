/*
 * Checks how the game starts: when the first scene gives way to the main one, what a start
 * straight into a level leaves behind, how unusable asset folders are reported, and which layers
 * touch. The BootTest cases run over a temporary asset folder that the fixture fills, while the
 * GameBoot case takes the harness's default assets and follows the start screen's fade. A case
 * builds its own Harness, boots or starts a level in its world, steps frames, then reads the scene
 * name, the preferences or the LevelManager.
 */
#include "engine/base/layers.h"
#include "engine/io/preferences.h"
#include "engine/sdl/driver.h"
#include "engine/ui/canvas.h"
#include "game/game.h"
#include "game/shell/init.h"
#include "game/shell/level_manager.h"
#include "game/text_audio/audio_manager.h"
#include "shell_assets_test.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using game::LevelManager;

namespace {

// Holds two one-object scenes and three level templates. Level_2_1 has no template here, and the
// direct-start case relies on that for its refusal.
struct BootTest : ::testing::Test {
    shelltest::TempAssets assets;
    BootTest() {
        assets.write("Scenes/Init.json",
                     R"({"children": [{"name": "Init", "components": [{"type": "Init"}]}]})");
        assets.write("Scenes/Start_0.json",
                     R"({"children": [{"name": "LevelManager",
                                       "components": [{"type": "LevelManager"}]}]})");
        assets.level("Start_0");
        assets.level("Level_0_1");
        assets.level("Level_1_1");
    }
};

TEST_F(BootTest, MainSceneTakesOverNoSoonerThanThreeAndAHalfSeconds) {
    eng::Harness h(assets.config());
    game::boot(h.world());
    ASSERT_EQ(h.world().sceneName(), "Init");
    double tookOver = -1;
    // Stops at the first frame that shows Start_0, so the time kept is that of the takeover. If
    // 300 frames pass without it, -1 remains and fails the lower bound below.
    for (int frame = 0; frame < 300 && tookOver < 0; ++frame) {
        h.step();
        if (h.world().sceneName() == "Start_0") tookOver = h.world().time().time;
    }
    EXPECT_GE(tookOver, 3.5);
    EXPECT_LT(tookOver, 3.5 + 3 * eng::Harness::kFrame);
    EXPECT_EQ(h.world().findByName("Init"), nullptr);
    EXPECT_NE(h.world().findByName("LevelManager"), nullptr);
    EXPECT_EQ(h.world().prefs().getInt("thisProcessNum"), 1);
    EXPECT_EQ(h.world().prefs().getInt("lastProcessNum"), 1);
}

TEST_F(BootTest, PausedBootHoldsTheMainSceneBack) {
    eng::Harness h(assets.config());
    game::boot(h.world());
    h.world().time().timeScale = 0;
    // The takeover above fits in 300 frames, so 600 would be ample if the wait were counted in
    // unscaled time.
    h.step(600);
    EXPECT_EQ(h.world().sceneName(), "Init");
}

TEST_F(BootTest, StartLevelGoesStraightIntoThePlayLevel) {
    eng::Harness h(assets.config());
    EXPECT_TRUE(game::levelExists("Level_1_1"));
    // Each name fails differently: Level_2_1 is well formed but has no template, Start_0 has a
    // template but is no play level, and ../Scenes/Init would reach a real file if it were simply
    // joined to the Levels folder.
    for (const char* name : {"Level_2_1", "Start_0", "", "../Scenes/Init", "Level_x_y"})
        EXPECT_FALSE(game::levelExists(name)) << name;
    EXPECT_FALSE(game::startLevel(h.world(), "Level_2_1"));
    ASSERT_TRUE(game::startLevel(h.world(), "Level_1_1"));
    // No frame is stepped after startLevel: the scene, the level's clone and the hidden menu must
    // all be in place when it returns.
    LevelManager* levels = LevelManager::_instance();
    EXPECT_EQ(h.world().sceneName(), "Start_0");
    EXPECT_EQ(levels->cur_level->name, "Level_1_1(Clone)");
    EXPECT_FALSE(levels->start_0->activeSelf());
}

TEST(GameBoot, TheShippedScenesBootIntoTheMenu) {
    game::registerGameTypes();
    eng::Harness h;
    game::boot(h.world());
    h.step();
    eng::Object* screen = h.world().find("Init/StartScreen");
    ASSERT_NE(screen, nullptr);
    auto* init = h.world().findObjectOfType<game::Init>();
    ASSERT_NE(init, nullptr);
    ASSERT_TRUE(init->startScreen);
    // The steps bracket the 3.5 s wait: at about 2.4 s the screen is opaque, at 3.4 s it has faded
    // but Init is still the scene, and at 3.6 s Start_0 has taken over.
    h.run(2.4f);
    EXPECT_GT(init->startScreen->alpha, 0.95f); // faded in
    h.run(1.0f);
    EXPECT_LT(init->startScreen->alpha, 0.1f); // and out before the menu
    h.run(0.2f);
    EXPECT_EQ(h.world().sceneName(), "Start_0");
    LevelManager* levels = LevelManager::_instance();
    ASSERT_TRUE(levels->start_0);
    EXPECT_EQ(levels->start_0->name, "Start_0(Clone)");
    EXPECT_TRUE(levels->start_0->activeInScene());
    EXPECT_NE(h.world().findByName("Main Camera"), nullptr);
    EXPECT_TRUE(h.world().find("Start_0(Clone)/MenuCanvas"));
}

TEST_F(BootTest, WithoutItsFirstSceneTheGameNamesTheFolderAndFails) {
    shelltest::TempAssets empty, broken;
    broken.write("Scenes/Init.json", "{ not json");
    struct Case {
        std::string root, expect;
    };
    // The cases go one step deeper each time: no folder, a folder without the Init scene, and an
    // Init scene that does not parse.
    const Case cases[] = {
        {"/nonexistent-assets", "no asset folder /nonexistent-assets"},
        {empty.config().assetRoot,
         "no scene \"Init\" in the asset folder " + empty.config().assetRoot},
        {broken.config().assetRoot,
         broken.config().assetRoot + "/Scenes/Init.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        // Not headless: the failure must come before any window would open.
        int status = eng::sdl::runGame({"--frames", "2", "--assets", c.root, "--data-dir",
                                        assets.config().assetRoot + "/data"},
                                       game::app(), {}, err);
        std::string said = err.str();
        EXPECT_NE(status, 0) << c.root;
        EXPECT_NE(said.find(c.expect), std::string::npos) << said;
        // One newline means the whole failure is a single line, with no second message from a
        // later stage.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // The counterpart: with the fixture's good folder the same entry point returns 0, so the
    // failures above come from the asset folders.
    std::ostringstream err;
    EXPECT_EQ(
        eng::sdl::runGame({"--headless", "--frames", "2", "--assets", assets.config().assetRoot,
                           "--data-dir", assets.config().assetRoot + "/data"},
                          game::app(), {}, err),
        0)
        << err.str();
}

TEST(GameLayers, PairTable) {
    game::defineLayers();
    // Defining the layers a second time must change nothing, because the table is shared by the
    // whole process and not owned by a world.
    game::defineLayers();
    using eng::Layers;
    auto touch = [](const char* a, const char* b) {
        return Layers::collides(Layers::index(a), Layers::index(b));
    };
    for (const char* name :
         {"Default", "Player", "PlayerOverlap", "Food", "Barrier", "BlackHole", "Field", "Sphere",
          "Boundary", "Portal", "UI", "CameraTarget", "FollowBox"})
        EXPECT_GE(Layers::index(name), 0) << name;
    EXPECT_EQ(Layers::index("Default"), 0);
    for (const char* other :
         {"Food", "Barrier", "BlackHole", "Field", "Sphere", "Boundary", "Portal"})
        EXPECT_TRUE(touch("Player", other)) << other;
    EXPECT_TRUE(touch("PlayerOverlap", "Food"));
    // Player meets Food, Barrier and Field, but PlayerOverlap must meet only the first of these
    // three.
    EXPECT_FALSE(touch("PlayerOverlap", "Barrier"));
    EXPECT_FALSE(touch("PlayerOverlap", "Field"));
    EXPECT_TRUE(touch("Food", "Portal"));
    EXPECT_TRUE(touch("Barrier", "BlackHole"));
    EXPECT_TRUE(touch("CameraTarget", "FollowBox"));
    EXPECT_FALSE(touch("Player", "FollowBox"));
    EXPECT_FALSE(touch("Field", "Food"));
    EXPECT_FALSE(touch("UI", "Player"));
    EXPECT_FALSE(touch("Player", "Player"));
}

} // namespace
