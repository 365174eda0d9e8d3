// The last chapter's word level names to the renderer the closing scene's pictures before they
// show: the first one while "Next" is a tap away, and the ending card from the last picture on.
#include "engine/assets/assets.h"
#include "game/level_ui/text_level_ui_manager.h"
#include "story_fixture.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool named(leveltest::LevelWorld& lw, const std::string& tail) {
    auto files = lw.world().assets().takeDrawAhead();
    return std::any_of(files.begin(), files.end(), [&](const std::string& f) {
        return f.size() >= tail.size() && f.compare(f.size() - tail.size(), tail.size(), tail) == 0;
    });
}

TEST(ClosingDrawAhead, TheWinPanelNamesTheFirstPictureAndTheLastPictureTheEndingCard) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_8_4"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    ASSERT_GE(pilot.solve(), 1);
    lw.run(8.5f); // the story, just before the win panel
    EXPECT_FALSE(named(lw, "Story/end-1.png"));
    lw.run(4);
    EXPECT_TRUE(named(lw, "Story/end-1.png"));

    auto* ui = game::TextLevelUIManager::_instance();
    lw.h().tap(pilot.screenOf(*ui->object().find("B_GameWinPanel/NextButton")));
    lw.run(30); // the pictures before the last
    EXPECT_FALSE(named(lw, "UI/diary_cover.png"));
    lw.run(12);
    // Named again every frame until the card shows, as newer names of the menu come.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(named(lw, "UI/diary_cover.png")) << frame;
        lw.step(1);
    }
}

} // namespace
