// The mouse cursor hides while the player flies a level and shows wherever there is something
// to press, driven only by taps on laid-out buttons.
#include "game/level/play_cursor.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

namespace {
struct CursorTest : ::testing::Test {
    leveltest::LevelWorld lw;
    CursorTest() { lw.seenTips(); }
    bool shown() { return game::CursorShown(lw.world()); }
};
} // namespace

TEST_F(CursorTest, ShowsOnTheMenu) {
    lw.step(5);
    EXPECT_TRUE(shown());
}

TEST_F(CursorTest, HidesInPlayShowsWhilePausedAndBackOnTheMenu) {
    ASSERT_NE(lw.open("Level_1_1"), nullptr);
    lw.pastCountdown();
    EXPECT_FALSE(shown());
    const std::string root = "Level_1_1(Clone)";
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PauseButton"));
    EXPECT_TRUE(shown());
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PausePanel/bg/ResumeButton"));
    lw.step(3);
    EXPECT_FALSE(shown());
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PauseButton"));
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PausePanel/bg/QuitButton"));
    lw.step(3);
    EXPECT_TRUE(lw.selectScreenShown());
    EXPECT_TRUE(shown());
}

TEST_F(CursorTest, ShowsInAWordLevel) {
    ASSERT_NE(lw.open("Level_1_4"), nullptr);
    lw.pastCountdown();
    EXPECT_TRUE(shown());
}
