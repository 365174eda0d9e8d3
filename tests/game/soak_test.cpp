// Every shipped play level under a random hand for a bounded number of frames, restarting on
// each loss; and the memory a run holds, measured across a thousand level switches.
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "level_fixture.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <malloc.h>
#include <random>

// AddressSanitizer's own count; its allocator is not the one mallinfo2 reports on.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

using game::GameManager;
using game::LevelManager;

namespace {
constexpr int kFramesPerLevel = 1800;
constexpr int kSwitches = 1000;

// The play levels the build ships, found now so that new ones are soaked too.
std::vector<std::string> shippedLevels() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(std::string(GD_ASSET_DIR) + "/Levels"))
        if (std::string name = e.path().stem().string();
            e.path().extension() == ".json" && name.starts_with("Level_"))
            out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

// Bytes the program has allocated and not freed.
size_t heapBytes() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

size_t objectCount(eng::World& w) {
    size_t n = 0;
    w.forEachObject([&](eng::Object&) { ++n; });
    return n;
}
} // namespace

TEST(Soak, EveryShippedLevelUnderRandomPressesAndHolds) {
    std::vector<std::string> levels = shippedLevels();
    ASSERT_FALSE(levels.empty());
    int frames = 0, restarts = 0, wins = 0, playLevels = 0;
    for (const std::string& level : levels) {
        leveltest::LevelWorld lw;
        lw.seenTips(); // a random hand seldom finds a tip's close button
        ASSERT_TRUE(lw.open(level)) << level;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
        std::uniform_int_distribution<int> hold(1, 90);
        bool held = false;
        int freeFrames = 0; // frames in which the player could move
        bool refereed = false;
        for (int left = hold(random), f = 0; f < kFramesPerLevel; ++f, ++frames) {
            if (--left <= 0) {
                eng::Vec2 at{x(random), y(random)};
                held ? lw.h().release(at) : lw.h().press(at);
                held = !held;
                left = hold(random);
            }
            lw.step();
            // A word level has no referee: random drags are all it gets.
            GameManager* gm = GameManager::_instance();
            if (!gm) continue;
            refereed = true;
            ASSERT_TRUE(gm->m_player) << level << " at frame " << f;
            eng::Vec3 p = gm->m_player->object().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << level << " at frame " << f;
            ASSERT_GE(gm->lives, 0) << level;
            ASSERT_LE(gm->lives, gm->livesBase) << level;
            freeFrames += gm->m_player->CanStart ? 1 : 0;
            if (gm->gameOverShow) {
                LevelManager::_instance()->RestartNormalLevel();
                ++restarts;
            } else if (gm->gameWinShow) {
                LevelManager::_instance()->OpenNormalLevel(level);
                ++wins;
            }
        }
        // Still in the level it soaked, and, where there is play, the hand got to play.
        eng::Object* open = LevelManager::_instance()->cur_level.get();
        ASSERT_TRUE(open) << level;
        EXPECT_EQ(open->name, level + "(Clone)");
        if (refereed) {
            ++playLevels;
            EXPECT_GT(freeFrames, 0) << level << ": the player was never let go";
        }
    }
    std::printf("soak: %zu levels, %d frames, %d restarts after a loss, %d wins\n", levels.size(),
                frames, restarts, wins);
    EXPECT_EQ(frames, static_cast<int>(levels.size()) * kFramesPerLevel);
    EXPECT_GE(playLevels, 27) << "the help, collect and endless levels";
    EXPECT_GT(restarts, 0) << "a random hand loses somewhere";
}

TEST(Soak, MemoryStaysFlatAcrossAThousandLevelSwitches) {
    std::vector<std::string> levels = shippedLevels();
    ASSERT_FALSE(levels.empty());
    leveltest::LevelWorld lw;
    auto cycle = [&](int switches) {
        for (int i = 0; i < switches; ++i) {
            LevelManager::_instance()->OpenNormalLevel(
                levels[static_cast<size_t>(i) % levels.size()]);
            lw.h().step();
        }
        lw.h().run(LevelManager::kDiscardDelay + 0.1f); // the last discarded levels go
        lw.world().log().clear();
    };
    // Caches fill during the first round of every level.
    cycle(static_cast<int>(levels.size()) * 10);
    size_t objectsBefore = objectCount(lw.world()), bytesBefore = heapBytes();
    // Whole rounds, so the same level is open at both counts.
    int switches = kSwitches +
                   (static_cast<int>(levels.size()) - kSwitches % static_cast<int>(levels.size())) %
                       static_cast<int>(levels.size());
    cycle(switches);
    size_t objectsAfter = objectCount(lw.world()), bytesAfter = heapBytes();
    std::printf("memory: %zu bytes and %zu objects before %d switches, %zu bytes and %zu objects "
                "after\n",
                bytesBefore, objectsBefore, switches, bytesAfter, objectsAfter);
    EXPECT_EQ(objectsAfter, objectsBefore);
    // A level left behind on each switch would be megabytes; allow caches a little slack.
    EXPECT_LT(bytesAfter, bytesBefore + 256 * 1024);
}
