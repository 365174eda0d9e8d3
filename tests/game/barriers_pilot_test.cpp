// Chapters 2, 3, 4 and 8 played through their real templates: the orbit pilot wins each level
// by pressing and releasing only, at a fair price in lives, and letting go loses each.
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/infinite_score.h"
#include "level_fixture.h"
#include "orbit_pilot.h"
#include <cstdio>
#include <gtest/gtest.h>

using game::GameManager;

namespace {

// A level with the most lives the pilot may lose in it. The bound is inclusive: with 1, losing one
// life passes and losing two fails.
struct Fair {
    const char* level;
    int livesAllowed;
};

struct BarrierLevels : ::testing::TestWithParam<Fair> {
    // A player this far has met every tip in the prologue.
    BarrierLevels() { lw.seenTips(); }
    leveltest::LevelWorld lw;
};

// The pilot plays until the level is won or lost, or until 60 * 150 = 9000 frames have gone by,
// which is 150 seconds at 60 frames a second.
TEST_P(BarrierLevels, ThePilotWinsAtAFairPrice) {
    Fair f = GetParam();
    ASSERT_NE(lw.open(f.level), nullptr);
    // The printed play time is counted from here, so whatever the clock already showed once the
    // level was open is left out.
    double opened = lw.world().time().time;
    leveltest::OrbitPilot pilot(lw);
    GameManager* gm = nullptr;
    int frames = 0;
    for (; frames < 60 * 150; ++frames) {
        pilot.fly();
        // Looked up after each frame, so the checks below the loop read the state of the last
        // frame flown.
        gm = GameManager::_instance();
        if (gm->isWin || gm->isOver) break;
    }
    // The seconds in the message tell the two failures apart: 150 means the time ran out with no
    // result, anything less means the game was over.
    ASSERT_TRUE(gm->isWin) << f.level << ": food left " << gm->foodAmount << ", lives " << gm->lives
                           << ", after " << frames / 60.0f << " s";
    EXPECT_LE(pilot.livesLost(), f.livesAllowed) << f.level;
    std::printf("[ pilot    ] %s won in %.1f s of play, %d lives lost\n", f.level,
                lw.world().time().time - opened, pilot.livesLost());
    EXPECT_EQ(lw.world().prefs().getString("saveLevel"), f.level);
    // The chapter's black-hole events happened on the way.
    if (std::string(f.level).rfind("Level_3_", 0) == 0) {
        // The logged word means "explosion"; only chapter 3 levels are asked for it.
        EXPECT_TRUE(lw.world().log().contains("爆炸"));
    }
}

TEST_P(BarrierLevels, LettingGoLoses) {
    ASSERT_NE(lw.open(GetParam().level), nullptr);
    // No input at all for 20 seconds, which has to be enough for the last life to go.
    lw.run(20);
    GameManager* gm = GameManager::_instance();
    EXPECT_TRUE(gm->isOver) << GetParam().level;
    EXPECT_FALSE(gm->isWin);
}

// Each of the twelve entries runs both tests above. The level name becomes the test's name, so it
// may hold only letters, digits and underscores and must not repeat.
INSTANTIATE_TEST_SUITE_P(Chapters, BarrierLevels,
                         ::testing::Values(Fair{"Level_2_1", 1}, Fair{"Level_2_2", 1},
                                           Fair{"Level_2_3", 1}, Fair{"Level_3_1", 1},
                                           Fair{"Level_3_2", 1}, Fair{"Level_3_3", 1},
                                           Fair{"Level_4_1", 1}, Fair{"Level_4_2", 1},
                                           Fair{"Level_4_3", 1}, Fair{"Level_8_1", 2},
                                           Fair{"Level_8_2", 2}, Fair{"Level_8_3", 2}),
                         [](const auto& info) { return std::string(info.param.level); });

} // namespace

namespace {

TEST(EndlessLevel, ThePilotFliesTwoMinutesScoresAndTheSkyNeverFillsUp) {
    leveltest::LevelWorld lw;
    lw.seenTips();
    ASSERT_NE(lw.open("Level_9_1"), nullptr);
    leveltest::OrbitPilot pilot(lw);
    auto* score = lw.world().findObjectOfType<game::InfiniteScore>();
    ASSERT_NE(score, nullptr);
    size_t most = 0;
    for (int frame = 0; frame < 60 * 124; ++frame) {
        pilot.fly();
        // The peak over all frames is kept, because a count taken at the end would miss a sky that
        // was crowded only for a while.
        most = std::max(most, lw.world().findAllWithTag("Barrier").size());
    }
    GameManager* gm = GameManager::_instance();
    // The run has its own end state in the score object, and the ordinary win and loss flags must
    // stay unset too.
    EXPECT_FALSE(score->RunOver()) << "lives " << gm->lives;
    EXPECT_FALSE(gm->isWin);
    EXPECT_FALSE(gm->isOver);
    EXPECT_GT(score->Score(), 120);
    EXPECT_LT(most, 12u); // stones burn out after ten seconds
    std::printf("[ endless  ] score %d after 120 s, at most %zu stones and waves at once\n",
                score->Score(), most);
}

TEST(EndlessLevel, TheRunEndsWhenThePlayerIsGoneAndKeepsTheBest) {
    leveltest::LevelWorld lw;
    lw.seenTips();
    ASSERT_NE(lw.open("Level_9_1"), nullptr);
    lw.run(12); // no hands: into the black hole
    auto* score = lw.world().findObjectOfType<game::InfiniteScore>();
    ASSERT_TRUE(score->RunOver());
    EXPECT_GT(score->Score(), 0);
    EXPECT_EQ(lw.world().prefs().getInt("MaxScore"), score->Score());
    // The score panel stands in for the usual game-over screen, which must stay hidden.
    EXPECT_FALSE(GameManager::_instance()->gameOverCanvas->object().activeSelf());
    eng::Object* panel = lw.world().findByName("ScorePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->get<eng::CanvasGroup>()->alpha, 0.9f);
    // Restart from the panel: a fresh run that does not beat the best keeps it.
    lw.world().prefs().setInt("MaxScore", 1000);
    // The best of 1000 is stored before the restart, far above what a short run without presses
    // should score, so the second run must leave it alone.
    score->Restart();
    lw.run(1.5f);
    // Looked up again after the restart instead of going on with the earlier pointer.
    auto* again = lw.world().findObjectOfType<game::InfiniteScore>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->RunOver());
    lw.run(12);
    EXPECT_TRUE(again->RunOver());
    EXPECT_EQ(lw.world().prefs().getInt("MaxScore"), 1000);
    // Only the number is searched for, so the label may have other words around it.
    eng::Object* best = lw.world().findByName("ScorePanel")->find("Best");
    EXPECT_NE(best->get<eng::Text>()->text.find("1000"), std::string::npos);
}

} // namespace
