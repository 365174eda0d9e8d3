/*
 * Checks the functions that take level names apart: cutting off a clone suffix, splitting at
 * underscores, reading one part or number in place, and parsing a chapter and level. They work on
 * plain strings, so no world or assets are needed.
 */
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

TEST(LevelName, APartReadInPlaceIsThatPartOfTheSplit) {
    for (const char* name : {"Level_1_3", "", "_", "Level__", "FlyField_12", "cam_up_2", "x"}) {
        auto parts = SplitName(name);
        // Goes two places past the last part, so the end of the name and an index beyond it both
        // have to give nothing.
        for (size_t i = 0; i < parts.size() + 2; ++i) {
            auto part = NamePart(name, i);
            if (i < parts.size()) {
                ASSERT_TRUE(part) << name << " " << i;
                EXPECT_EQ(*part, parts[i]) << name << " " << i;
            } else {
                EXPECT_FALSE(part) << name << " " << i;
            }
        }
    }
    EXPECT_EQ(NameNumber("FlyField_12", 1), 12);
    EXPECT_EQ(NameNumber("FlyField_12", 2), std::nullopt);
    // A number must fill its whole part: 1x is refused rather than read as 1.
    EXPECT_EQ(NameNumber("FlyField_1x", 1), std::nullopt);
    EXPECT_EQ(NameNumber("cam_up_2", 2), 2);
}

TEST(LevelName, ParsesOnlyWellFormedPlayLevelNames) {
    struct Case {
        const char* name;
        int chapter, level; // -1: does not parse
    };
    // The refused rows include what a lenient number parser would accept: a sign, a trailing
    // space, and 4294967296, which is 2 to the power 32 and would wrap to 0 in 32 bits, turning
    // the name into chapter 0, level 1.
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
