// A guard on the difficulty curve: a few members of the imperfect family win a gentle level
// nearly always and the last level of the last chapter often enough, and they play the same
// way twice.
#include "tools/difficulty/family.h"
#include <gtest/gtest.h>

namespace {

struct Guard {
    const char* level;
    int runs;
    int atLeastWon;
};

struct Curve : ::testing::TestWithParam<Guard> {};

TEST_P(Curve, TheFamilyWinsOftenEnough) {
    Guard g = GetParam();
    difficulty::Row row = difficulty::PlayLevel(g.level, g.runs, 150);
    EXPECT_GE(row.won, g.atLeastWon) << difficulty::TableLine(row);
}

INSTANTIATE_TEST_SUITE_P(Levels, Curve,
                         ::testing::Values(Guard{"Level_1_1", 3, 3}, Guard{"Level_4_2", 4, 3},
                                           Guard{"Level_4_3", 4, 3}, Guard{"Level_8_3", 4, 2}),
                         [](const auto& info) { return std::string(info.param.level); });

TEST(Family, AMemberPlaysTheSameRunTwice) {
    difficulty::Player p = difficulty::Member(3);
    difficulty::Run a = difficulty::PlayOnce("Level_1_1", p, 60);
    difficulty::Run b = difficulty::PlayOnce("Level_1_1", p, 60);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.livesLeft, b.livesLeft);
    EXPECT_FLOAT_EQ(a.seconds, b.seconds);
}

TEST(Family, MembersDifferInTiming) {
    difficulty::Player a = difficulty::Member(0), b = difficulty::Member(1);
    EXPECT_TRUE(a.delay != b.delay || a.jitter != b.jitter);
    EXPECT_GE(a.delay, 4);
}

} // namespace
