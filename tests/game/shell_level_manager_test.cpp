/*
 * Checks how the LevelManager swaps the menu and the play levels, and what it asks of the
 * AudioManager on the way. The fixture builds a world over temporary templates and steps it once,
 * so a case begins with the menu shown and its track playing. Cases then call one of the open,
 * return or restart methods and look twice: at once, for what is active and which state was
 * requested, and after some run time, for what was destroyed and which clip plays.
 */
#include "engine/audio/audio.h"
#include "game/shell/level_manager.h"
#include "game/text_audio/audio_manager.h"
#include "shell_assets_test.h"
#include <gtest/gtest.h>

using game::AudioManager;
using game::LevelManager;

namespace {

struct LevelManagerTest : ::testing::Test {
    // The order of these fields matters: h is built from assets, and levels points into h's world.
    shelltest::TempAssets assets;
    eng::Harness h;
    LevelManager* levels;

    LevelManagerTest() : h(prepare(assets)) {
        levels = LevelManager::_instance();
        h.step(); // started: the menu track
    }
    // Static because it runs in the initialiser list, before h and levels exist. It fills the
    // folder first, so the harness finds the templates and music when it is built.
    static eng::WorldConfig prepare(const shelltest::TempAssets& a) {
        a.music();
        for (const char* name : {"Start_0", "Level_1_1", "Level_1_2", "Level_2_1"})
            a.level(name);
        // Has no LevelManager of its own, so one found after loading this scene can only be the
        // one that was carried over.
        a.write("Scenes/Elsewhere.json", R"({"children": [{"name": "Other"}]})");
        return a.config();
    }
    eng::Audio& audio() { return h.world().audio(); }
    // An empty string stands for no clip, so a comparison fails with a readable message instead of
    // following a null pointer.
    std::string track() { return audio().musicClip() ? audio().musicClip()->path : ""; }
};

TEST_F(LevelManagerTest, CreatedOnDemandOnceWithTheMenuLevel) {
    EXPECT_EQ(LevelManager::_instance(), levels);
    EXPECT_EQ(levels->object().name, "LevelManager");
    ASSERT_TRUE(levels->start_0);
    EXPECT_EQ(levels->start_0->name, "Start_0(Clone)");
    EXPECT_TRUE(levels->start_0->activeSelf());
    EXPECT_FALSE(levels->cur_level);
    EXPECT_EQ(track(), "Sound/BGM/main");
    // Survives a scene change.
    h.world().loadScene("Elsewhere");
    ASSERT_EQ(h.world().sceneName(), "Elsewhere");
    EXPECT_EQ(LevelManager::_instance(), levels);
}

TEST_F(LevelManagerTest, OpeningALevelKeepsTheMenuAndAsksForTheChapterTrack) {
    eng::Ref<eng::Object> menu = levels->start_0;
    levels->OpenNormalLevel("Level_1_1");
    ASSERT_TRUE(levels->cur_level);
    EXPECT_EQ(levels->cur_level->name, "Level_1_1(Clone)");
    EXPECT_EQ(levels->start_0, menu);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(AudioManager::_instance()->state, 1);
    h.run(1.0f);
    EXPECT_EQ(track(), "Sound/BGM/chapter-1");
    EXPECT_TRUE(menu); // kept, not destroyed
}

TEST_F(LevelManagerTest, TheChapterTrackFadesInOverSevenTenthsOfASecond) {
    levels->OpenNormalLevel("Level_1_1");
    EXPECT_TRUE(AudioManager::_instance()->fading);
    EXPECT_EQ(track(), "Sound/BGM/main");
    // The request is made at once but the clip changes later: it is still the menu's at 0.6 s and
    // the chapter's by 0.75 s.
    h.run(0.6f);
    EXPECT_EQ(track(), "Sound/BGM/main");
    h.run(0.15f);
    EXPECT_EQ(track(), "Sound/BGM/chapter-1");
}

TEST_F(LevelManagerTest, NextLevelDiscardsTheOldOneASecondLater) {
    levels->OpenNormalLevel("Level_1_1");
    // A Ref does not keep its object alive and turns false once the object is destroyed, which is
    // how these cases see a discard.
    eng::Ref<eng::Object> old = levels->cur_level;
    levels->OpenNormalLevel("Level_1_2");
    EXPECT_FALSE(old->activeSelf());
    EXPECT_TRUE(levels->cur_level->activeSelf());
    // The old level is inactive at once but still exists at 0.95 s; by 1.05 s it is gone.
    h.run(0.95f);
    EXPECT_TRUE(old);
    h.run(0.1f);
    EXPECT_FALSE(old);
    EXPECT_TRUE(levels->cur_level);
}

TEST_F(LevelManagerTest, ReturnShowsTheSameMenuObjectAndDropsTheLevelAtFrameEnd) {
    eng::Ref<eng::Object> menu = levels->start_0;
    levels->OpenNormalLevel("Level_2_1");
    eng::Ref<eng::Object> level = levels->cur_level;
    levels->ReturnMainLevel();
    EXPECT_EQ(levels->start_0, menu);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(level && level->activeSelf()); // not made inactive first
    EXPECT_EQ(AudioManager::_instance()->state, AudioManager::kMenuState);
    // One frame is enough here, unlike the second that a level replaced by another one lingers.
    h.step();
    EXPECT_FALSE(level);
}

TEST_F(LevelManagerTest, RestartRebuildsTheLevelWithoutAskingForMusic) {
    levels->OpenNormalLevel("Level_1_2");
    levels->levelName = "Level_1_2";
    // Lets the fade of the first request end; otherwise the fading check below could not tell it
    // from one begun by the restart.
    h.run(1.0f);
    eng::Ref<eng::Object> old = levels->cur_level;
    AudioManager* music = AudioManager::_instance();
    music->state = AudioManager::kSilentState; // a music request would now switch tracks
    levels->RestartNormalLevel();
    EXPECT_FALSE(old->activeSelf());
    ASSERT_TRUE(levels->cur_level);
    EXPECT_NE(levels->cur_level, old);
    EXPECT_EQ(levels->cur_level->name, "Level_1_2(Clone)");
    EXPECT_EQ(music->state, AudioManager::kSilentState);
    EXPECT_FALSE(music->fading);
    EXPECT_EQ(track(), "Sound/BGM/chapter-1");
}

TEST_F(LevelManagerTest, FromEndToStartBuildsAFreshMenu) {
    eng::Ref<eng::Object> hidden = levels->start_0;
    // Opening a level hides the menu, so two old roots exist when FromEndToStart is called: the
    // hidden menu and the level. Both must go.
    levels->OpenNormalLevel("Level_1_1");
    eng::Ref<eng::Object> level = levels->cur_level;
    levels->FromEndToStart();
    EXPECT_EQ(AudioManager::_instance()->state, AudioManager::kMenuState);
    ASSERT_TRUE(levels->start_0);
    EXPECT_NE(levels->start_0, hidden);
    EXPECT_TRUE(levels->start_0->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(level->activeSelf());
    // Past the one-second discard and also past the track fade, so a chapter track still pending
    // from the opening would show up here.
    h.run(1.05f);
    EXPECT_FALSE(level);
    EXPECT_FALSE(hidden); // the old menu is not kept
    EXPECT_EQ(track(), "Sound/BGM/main");
}

TEST_F(LevelManagerTest, RestartMainLevelReplacesTheMenu) {
    eng::Ref<eng::Object> old = levels->start_0;
    AudioManager* music = AudioManager::_instance();
    music->state = AudioManager::kSilentState; // only a music request brings the menu back
    levels->RestartMainLevel();
    EXPECT_EQ(music->state, AudioManager::kMenuState);
    EXPECT_FALSE(old->activeSelf());
    EXPECT_NE(levels->start_0, old);
    EXPECT_TRUE(levels->start_0->activeSelf());
    h.run(1.05f);
    EXPECT_FALSE(old);
}

TEST_F(LevelManagerTest, UnknownLevelNameLeavesTheShownLevelAsItIs) {
    levels->OpenNormalLevel("Level_1_1");
    eng::Ref<eng::Object> level = levels->cur_level;
    // Level_9_9 is well formed without a template, while ../Levels/Level_1_1 would lead to an
    // existing one. The refusal has to come before the shown level is hidden, or the player would
    // be left with nothing on screen.
    for (const char* name : {"Level_9_9", "", "../Levels/Level_1_1", "Level_x_y"}) {
        levels->OpenNormalLevel(name);
        EXPECT_EQ(levels->cur_level, level) << name;
        EXPECT_TRUE(level->activeSelf()) << name;
    }
    // Still the value from Level_1_1: a refused name must not request music either.
    EXPECT_EQ(AudioManager::_instance()->state, 1);
    EXPECT_TRUE(h.logged("no level template \"Levels/Level_9_9\""));
}

} // namespace
