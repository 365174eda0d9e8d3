// Chapters 2, 3, 4 and 8 played through their real templates: the orbit pilot wins each level
// by pressing and releasing only, at a fair price in lives, and letting go loses each.
#include "engine/io/preferences.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/food_adhere.h"
#include "level_fixture.h"
#include "orbit_pilot.h"
#include <cstdio>
#include <gtest/gtest.h>

using game::GameManager;

namespace {

struct Fair {
    const char* level;
    int livesAllowed;
};

struct BarrierLevels : ::testing::TestWithParam<Fair> {
    leveltest::LevelWorld lw;
};

TEST_P(BarrierLevels, ThePilotWinsAtAFairPrice) {
    Fair f = GetParam();
    ASSERT_NE(lw.open(f.level), nullptr);
    double opened = lw.world().time().time;
    leveltest::OrbitPilot pilot(lw);
    GameManager* gm = nullptr;
    int frames = 0;
    for (; frames < 60 * 150; ++frames) {
        pilot.fly();
        gm = GameManager::_instance();
        if (gm->isWin || gm->isOver) break;
        if (getenv("PILOT_DEBUG") && frames % 60 == 0) {
            auto* pm = gm->m_player.get();
            eng::Vec2 pp = pm->object().position().xy();
            std::printf("t=%d p=(%.2f,%.2f) field=%d lives=%d food:", frames / 60, pp.x, pp.y,
                        pm->nowFlyIndex, gm->lives);
            for (auto* fd : lw.world().findObjectsOfType<game::FoodAdhere>())
                std::printf(" (%.2f,%.2f)", fd->object().position().x, fd->object().position().y);
            std::printf("\n");
        }
    }
    ASSERT_TRUE(gm->isWin) << f.level << ": food left " << gm->foodAmount << ", lives " << gm->lives
                           << ", after " << frames / 60.0f << " s";
    EXPECT_LE(pilot.livesLost(), f.livesAllowed) << f.level;
    std::printf("[ pilot    ] %s won in %.1f s of play, %d lives lost\n", f.level,
                lw.world().time().time - opened, pilot.livesLost());
    EXPECT_EQ(lw.world().prefs().getString("saveLevel"), f.level);
    // The chapter's black-hole events happened on the way.
    if (std::string(f.level).rfind("Level_3_", 0) == 0) {
        EXPECT_TRUE(lw.world().log().contains("爆炸"));
    }
}

TEST_P(BarrierLevels, LettingGoLoses) {
    ASSERT_NE(lw.open(GetParam().level), nullptr);
    lw.run(20);
    GameManager* gm = GameManager::_instance();
    EXPECT_TRUE(gm->isOver) << GetParam().level;
    EXPECT_FALSE(gm->isWin);
}

INSTANTIATE_TEST_SUITE_P(Chapters, BarrierLevels,
                         ::testing::Values(Fair{"Level_2_1", 1}, Fair{"Level_2_2", 1},
                                           Fair{"Level_2_3", 1}, Fair{"Level_3_1", 1},
                                           Fair{"Level_3_2", 1}, Fair{"Level_3_3", 1},
                                           Fair{"Level_4_1", 1}, Fair{"Level_4_2", 1},
                                           Fair{"Level_4_3", 1}, Fair{"Level_8_1", 2},
                                           Fair{"Level_8_2", 2}, Fair{"Level_8_3", 2}),
                         [](const auto& info) { return std::string(info.param.level); });

} // namespace
