/*
 * Checks how progress, scores, tips and settings are stored in the preferences. A win is turned
 * into its successor level, which replaces maxOpenLevel only if it lies further on; SaveLevel
 * takes the won level from the LevelManager's levelName, so that must be set first. Cases put a
 * value in the preferences or delete it, call Save, and read the same keys back.
 */
#include "engine/io/preferences.h"
#include "game/shell/level_manager.h"
#include "game/shell/save.h"
#include "shell_assets_test.h"
#include <gtest/gtest.h>

using game::Save;

namespace {

// The order of the fields matters: prefs refers into the world of h, which itself needs assets.
struct SaveTest : ::testing::Test {
    shelltest::TempAssets assets;
    eng::Harness h{assets.config()};
    eng::Preferences& prefs = h.world().prefs();
    Save* save = Save::_instance();

    std::string maxOpen() const { return prefs.getString("maxOpenLevel"); }
};

TEST_F(SaveTest, LevelListHoldsFortySevenNamesInOrder) {
    EXPECT_EQ(save->levelsName[0], "Level_0_1");
    EXPECT_EQ(save->levelsName[2], "Level_0_3");
    // The indexes fit three levels in chapter 0 and four in each later chapter: Level_4_3 is 3 + 3
    // * 4 + 2 = 17, and the total is 3 + 11 * 4 = 47.
    EXPECT_EQ(save->levels.at("Level_1_1"), 3);
    EXPECT_EQ(save->levels.at("Level_4_3"), 17);
    EXPECT_EQ(save->levels.at("Level_8_4"), 34);
    EXPECT_EQ(save->levels.at("Level_11_4"), 46);
    EXPECT_EQ(save->levels.size(), 47u);
    EXPECT_EQ(Save::_instance(), save);
}

struct Successor {
    const char* won;
    const char* next;
};

TEST_F(SaveTest, SuccessorOfEachWonLevelOnAFreshInstall) {
    // The successor is not simply the next name in the list: 0_2 skips 0_3, and 1_3 goes to 2_1
    // just as 1_4 does. Chapter 8 differs, since 8_3 leads to 8_4 and 8_4 to itself.
    const Successor table[] = {
        {"Level_0_1", "Level_0_2"},   {"Level_0_2", "Level_1_1"}, {"Level_0_3", "Level_1_2"},
        {"Level_1_1", "Level_1_2"},   {"Level_1_2", "Level_1_3"}, {"Level_1_3", "Level_2_1"},
        {"Level_1_4", "Level_2_1"},   {"Level_7_3", "Level_8_1"}, {"Level_7_4", "Level_8_1"},
        {"Level_8_3", "Level_8_4"},   {"Level_8_4", "Level_8_4"}, {"Level_10_3", "Level_11_1"},
        {"Level_11_2", "Level_11_3"},
    };
    for (const Successor& s : table) {
        // With nothing stored, a row checks the successor alone and not the comparison with the
        // row before.
        prefs.deleteKey("maxOpenLevel");
        save->SaveMaxLevel(s.won);
        EXPECT_EQ(maxOpen(), s.next) << s.won;
    }
}

TEST_F(SaveTest, NoSuccessorPastTheEndOfTheList) {
    // Level_11_4 is in the list, yet winning 11_3 does not store it: a third level leads to the
    // next chapter, and there is no chapter 12.
    for (const char* won : {"Level_11_3", "Level_11_4"}) {
        prefs.deleteKey("maxOpenLevel");
        save->SaveMaxLevel(won);
        EXPECT_FALSE(prefs.hasKey("maxOpenLevel")) << won;
    }
}

struct Forward {
    const char* stored;
    const char* won;
    const char* after;
};

TEST_F(SaveTest, FurthestLevelOnlyMovesForward) {
    // What is compared is the successor, not the won level. Winning 9_2 gives 9_3, which is behind
    // a stored 10_1 although it sorts after it as text; winning 10_1 gives 10_2, which is ahead of
    // 2_3 although it sorts before it.
    const Forward table[] = {
        {"Level_1_3", "Level_1_3", "Level_2_1"}, // the next chapter opens
        {"Level_2_1", "Level_1_1", "Level_2_1"}, // an earlier level changes nothing
        {"Level_1_1", "Level_0_3", "Level_1_2"}, // the prologue's word level opens 1_2
        {"Level_8_4", "Level_8_4", "Level_8_4"},
        {"Level_1_2", "Level_1_1", "Level_1_2"},   // equal is not forward
        {"Level_10_1", "Level_9_2", "Level_10_1"}, // chapters compare as numbers
        {"Level_2_3", "Level_10_1", "Level_10_2"},
    };
    for (const Forward& f : table) {
        prefs.setString("maxOpenLevel", f.stored);
        save->SaveMaxLevel(f.won);
        EXPECT_EQ(maxOpen(), f.after) << f.stored << " then " << f.won;
    }
}

TEST_F(SaveTest, StoredFurthestLevelThatIsNotALevelNameCountsAsAbsent) {
    // Progress must not freeze on a damaged value: the win stores its successor and says so.
    for (const char* stored :
         {"Level_x_y", "Level_1", "", "garbage", "Level_1_", "Level__2", "Level_-1_2",
          "Level_1_2_3", "Level_99999999999_1", "Level_ 1_1", "Level_99_1", "Level_0_4"}) {
        prefs.setString("maxOpenLevel", stored);
        // Cleared for each value, so the message found below belongs to this one.
        h.world().log().clear();
        save->SaveMaxLevel("Level_1_1");
        EXPECT_EQ(maxOpen(), "Level_1_2") << stored;
        EXPECT_TRUE(h.logged("maxOpenLevel \"" + std::string(stored) +
                             "\" is not a level name; counted as absent"))
            << stored;
    }
    prefs.setInt("maxOpenLevel", 7); // stored under the wrong type
    save->SaveMaxLevel("Level_1_1");
    EXPECT_EQ(maxOpen(), "Level_1_2");
}

TEST_F(SaveTest, WonLevelNameThatIsNotInTheListChangesNothing) {
    prefs.setString("maxOpenLevel", "Level_1_2");
    for (const char* won : {"Level_x_y", "Level_1", "", "Start_0", "Level_12_1", "level_1_1"}) {
        save->SaveMaxLevel(won);
        EXPECT_EQ(maxOpen(), "Level_1_2") << won;
    }
}

TEST_F(SaveTest, SaveLevelRecordsPlayLevelsOnly) {
    auto* levels = game::LevelManager::_instance();
    levels->levelName = "Start_0";
    save->SaveLevel();
    EXPECT_FALSE(prefs.hasKey("saveLevel"));
    EXPECT_FALSE(prefs.hasKey("maxOpenLevel"));

    levels->levelName = "Level_0_2";
    save->SaveLevel();
    // The successor comes from the level won, not from the stored value, so a repeat gives
    // Level_1_1 again and does not creep on to Level_1_2.
    save->SaveLevel(); // a win counted twice stores the same again
    EXPECT_EQ(prefs.getString("saveLevel"), "Level_0_2");
    EXPECT_EQ(maxOpen(), "Level_1_1");

    // The two keys have different conditions: saveLevel takes a name by its prefix, while
    // maxOpenLevel moves only for a level in the list.
    levels->levelName = "Level_x_y"; // a play-level prefix, no such level
    save->SaveLevel();
    EXPECT_EQ(prefs.getString("saveLevel"), "Level_x_y");
    EXPECT_EQ(maxOpen(), "Level_1_1");
}

TEST_F(SaveTest, InfiniteScoreKeepsTheBest) {
    // The result tells whether the score is a new best: the first 10 is, an equal 10 is not, and
    // 10 over a stored 9 is again.
    EXPECT_TRUE(save->SaveInfiniteScore(10));
    EXPECT_FALSE(save->SaveInfiniteScore(10));
    EXPECT_EQ(prefs.getInt("MaxScore"), 10);
    prefs.setInt("MaxScore", 9);
    EXPECT_TRUE(save->SaveInfiniteScore(10));
    EXPECT_EQ(prefs.getInt("MaxScore"), 10);
}

TEST_F(SaveTest, ClearSaveResetsProgressTipsAndLanguageOnly) {
    // Fills the progress keys, so that their absence after ClearSave proves a deletion.
    save->Unlock();
    for (const char* tip : {"getWhite", "getBarrier", "getBlue", "getBlackHole"})
        save->SaveHelpTip(tip, 1);
    save->SavaLan("EN");
    save->SaveTest(1);
    save->SaveAudioSettings(0.25f, 0.75f);
    save->SaveBackState();
    save->SaveInfiniteScore(5);

    save->ClearSave();
    for (const char* gone :
         {"saveLevel", "maxOpenLevel", "getWhite", "getBarrier", "getBlue", "getBlackHole", "lan"})
        EXPECT_FALSE(prefs.hasKey(gone)) << gone;
    EXPECT_EQ(prefs.getInt("thisProcessNum"), 1);
    EXPECT_EQ(prefs.getInt("lastProcessNum"), 1);
    EXPECT_EQ(prefs.getInt("NoBarrier"), 1);
    EXPECT_FLOAT_EQ(prefs.getFloat("bgmVolume"), 0.25f);
    EXPECT_FLOAT_EQ(prefs.getFloat("effectVolume"), 0.75f);
    EXPECT_EQ(prefs.getString("BackState"), "Back");
    EXPECT_EQ(prefs.getInt("MaxScore"), 5);
    EXPECT_EQ(prefs.getInt("isFirstIn"), 0); // left to the settings panel
}

TEST_F(SaveTest, UnlockOpensEverythingUpToTheLastChapterAndSkipsTheOpening) {
    save->Unlock();
    EXPECT_EQ(prefs.getString("saveLevel"), "Level_8_4");
    EXPECT_EQ(maxOpen(), "Level_8_4");
    // A value of 0 alone would not show that the key was written, so its presence is checked as
    // well.
    EXPECT_TRUE(prefs.hasKey("isFirstIn"));
    EXPECT_EQ(prefs.getInt("isFirstIn"), 0);
}

TEST_F(SaveTest, HelpTipKeysAreTheFourTipTypesOnly) {
    save->SaveHelpTip("getBlue", 1);
    // The tip's name is itself the preference key, so an unknown name has to be refused or it
    // would leave a stray key behind.
    save->SaveHelpTip("getRed", 1);
    EXPECT_EQ(prefs.getInt("getBlue"), 1);
    EXPECT_FALSE(prefs.hasKey("getRed"));
}

} // namespace
