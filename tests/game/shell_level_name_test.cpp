#include "game/shell/level_name.h"
#include <gtest/gtest.h>

using namespace game;

TEST(LevelName, CutAtTheFirstParenthesis) {
    EXPECT_EQ(LevelNameOf("Level_3_2(Clone)"), "Level_3_2");
    EXPECT_EQ(LevelNameOf("Level_3_2(Clone)(Clone)"), "Level_3_2");
    EXPECT_EQ(LevelNameOf("Level_3_2(7)x"), "Level_3_2");
    EXPECT_EQ(LevelNameOf("Level_3_2"), "Level_3_2");
    EXPECT_EQ(LevelNameOf("(Clone)"), "");
}

TEST(LevelName, SplitKeepsEmptyParts) {
    EXPECT_EQ(SplitName("Level_1_3"), (std::vector<std::string>{"Level", "1", "3"}));
    EXPECT_EQ(SplitName(""), (std::vector<std::string>{""}));
    EXPECT_EQ(SplitName("Level__"), (std::vector<std::string>{"Level", "", ""}));
}

TEST(LevelName, ParsesOnlyWellFormedPlayLevelNames) {
    struct Case {
        const char* name;
        int chapter, level; // -1: does not parse
    };
    const Case table[] = {
        {"Level_0_1", 0, 1},
        {"Level_11_4", 11, 4},
        {"Level_x_y", -1, -1},
        {"Level_1", -1, -1},
        {"", -1, -1},
        {"Start_0", -1, -1},
        {"Level_1_2_3", -1, -1},
        {"Level_+1_2", -1, -1},
        {"Level_-1_2", -1, -1},
        {"Level_1 _2", -1, -1},
        {"Level_4294967296_1", -1, -1},
        {"level_1_1", -1, -1},
    };
    for (const Case& c : table) {
        auto parsed = ParseLevelName(c.name);
        if (c.chapter < 0) {
            EXPECT_FALSE(parsed) << c.name;
            continue;
        }
        ASSERT_TRUE(parsed) << c.name;
        EXPECT_EQ(parsed->chapter, c.chapter);
        EXPECT_EQ(parsed->level, c.level);
    }
}
