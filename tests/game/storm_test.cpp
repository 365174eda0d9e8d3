// Pointer and back-key storms over the menu and each kind of level, taps on every button shown
// (two in one frame among them) and the endless sky's score panel: whatever is pressed, at most
// one level is alive, and time never stays stopped once no pausing panel is open.
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"
#include "game/level_ui/resume_grace.h"
#include "game/menus/start_ui_manager.h"
#include "game/objects/infinite_score.h"
#include "level_fixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <random>

using game::LevelManager;

namespace {
// The levels of each kind (none with a time pickup, which changes time on purpose).
const char* const kStarts[] = {"Start_0", "Level_1_1", "Level_0_1", "Level_3_4", "Level_9_1"};
constexpr int kSeeds = 4, kFrames = 1500;
// Real seconds time may stay below 1 with no pausing panel open: the resume grace and a frame.
constexpr float kMaxSlow = 2.0f;

bool pausingPanelOpen() {
    if (game::ResumeGrace::PausingPanelOpen()) return true;
    game::StartUIManager* menu = game::StartUIManager::_instance();
    return menu && menu->object().activeInScene() &&
           menu->state == game::StartUIManager::UIState::Ensure; // the quit prompt
}

// Level roots that are alive (active): the menu level and the play levels.
int levelsAlive(eng::World& w) {
    int n = 0;
    w.forEachObject([&](eng::Object& o) {
        bool level = o.name.starts_with("Level_") || o.name.starts_with("Start_0(");
        n += !o.parent() && level && o.activeSelf();
    });
    return n;
}

// Where every button a press could reach is shown.
std::vector<eng::Vec2> buttons(leveltest::LevelWorld& lw) {
    std::vector<eng::Vec2> out;
    lw.world().forEachObject([&](eng::Object& o) {
        auto* b = o.get<eng::Button>();
        if (b && o.activeInScene() && o.get<eng::RectTransform>()) out.push_back(lw.screenOf(o));
    });
    return out;
}

// Checks both rules after every frame.
struct Watch {
    leveltest::LevelWorld& lw;
    std::string what;
    float slow = 0; // real seconds below full speed with no pausing panel open
    void frame() {
        lw.step();
        if (::testing::Test::HasFailure()) return; // one report, not one a frame
        eng::World& w = lw.world();
        ASSERT_LE(levelsAlive(w), 1) << what << " at frame " << w.time().frameCount;
        float scale = w.time().timeScale;
        slow = pausingPanelOpen() || scale >= 1 ? 0 : slow + w.time().unscaledDeltaTime;
        ASSERT_LT(slow, kMaxSlow) << what << ": time stuck at " << scale << " at frame "
                                  << w.time().frameCount;
    }
    void tapBoth(eng::Vec2 a, eng::Vec2 b) {
        for (eng::Vec2 at : {a, b}) {
            lw.h().press(at);
            lw.h().release(at);
        }
    }
};

void open(leveltest::LevelWorld& lw, const std::string& start, bool tipsSeen = false) {
    lw.world().prefs().setInt("maxOpenLevel", 40); // every chapter open
    if (tipsSeen)
        for (const char* key : {"getWhite", "getBarrier", "getBlue", "getBlackHole", "getClock",
                                "getPortal", "getSphere", "getWave"})
            lw.world().prefs().setInt(key, 1);
    if (start != "Start_0") {
        ASSERT_TRUE(lw.open(start)) << start;
    }
}
} // namespace

TEST(Storm, PressesTapsAndBackKeysNeverLeaveTwoLevelsOrTimeStopped) {
    long taps = 0, doubles = 0, backs = 0;
    for (const char* start : kStarts)
        for (int seed = 1; seed <= kSeeds; ++seed) {
            leveltest::LevelWorld lw;
            open(lw, start);
            Watch watch{lw, std::string(start) + " seed " + std::to_string(seed)};
            std::mt19937 random(static_cast<uint32_t>(seed));
            std::uniform_int_distribution<int> roll(0, 99);
            std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
            for (int f = 0; f < kFrames; ++f) {
                std::vector<eng::Vec2> shown = buttons(lw);
                auto any = [&] {
                    return shown[std::uniform_int_distribution<size_t>(0,
                                                                       shown.size() - 1)(random)];
                };
                int r = roll(random);
                if (r < 4 && !shown.empty()) {
                    watch.tapBoth(any(), {0, 0});
                    ++taps;
                } else if (r < 6 && !shown.empty()) {
                    watch.tapBoth(any(), any()); // two taps queued in one slow frame
                    ++doubles;
                } else if (r < 8) {
                    lw.h().back();
                    ++backs;
                } else if (r < 12) {
                    eng::Vec2 at{x(random), y(random)};
                    r % 2 ? lw.h().press(at) : lw.h().release(at);
                }
                watch.frame();
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    std::printf("storm: %ld taps, %ld double taps, %ld back keys\n", taps, doubles, backs);
}

namespace {
// The endless sky run out with no input until its score panel shows, then the back key's
// pause panel over it, then `button` on the score panel.
void endlessScorePanel(const char* button, bool paused, bool menuExpected) {
    leveltest::LevelWorld lw;
    open(lw, "Level_9_1", true);
    Watch watch{lw, std::string("endless, ") + button};
    auto* score = lw.world().findObjectOfType<game::InfiniteScore>();
    ASSERT_TRUE(score);
    for (int f = 0;
         f < 900 && !(score->RunOver() && score->scorePanel && score->scorePanel->interactable &&
                      score->scorePanel->alpha > 0.99f);
         ++f)
        watch.frame();
    ASSERT_TRUE(score->RunOver());
    if (paused) {
        lw.h().back();
        for (int f = 0; f < 60; ++f)
            watch.frame();
        ASSERT_EQ(lw.world().time().timeScale, 0) << "the pause panel is over the score panel";
    }
    eng::Object* b = score->scorePanel->object().find(button);
    ASSERT_TRUE(b);
    lw.h().tap(lw.screenOf(*b));
    for (int f = 0; f < 240; ++f)
        watch.frame();
    EXPECT_EQ(lw.world().time().timeScale, 1);
    LevelManager* levels = LevelManager::_instance();
    EXPECT_EQ(levels->start_0->activeSelf(), menuExpected) << button;
    EXPECT_EQ(static_cast<bool>(levels->cur_level), !menuExpected) << button;
    int endless = 0;
    lw.world().forEachObject(
        [&](eng::Object& o) { endless += !o.parent() && o.name.starts_with("Level_9_1"); });
    EXPECT_EQ(endless, menuExpected ? 0 : 1) << button << ": the old run is gone";
}
} // namespace

TEST(Storm, TheEndlessScorePanelLeavesTimeRunningWithOrWithoutThePausePanel) {
    for (bool paused : {false, true}) {
        endlessScorePanel("Menu", paused, true);
        endlessScorePanel("Restart", paused, false);
    }
}

TEST(Storm, TwoTapsInOneFrameEndInTheLaterOnesLevelAlone) {
    struct Case {
        const char* level;
        const char* first;
        const char* second;
        bool menu; // the later tap leaves the menu up
    };
    const Case cases[] = {
        {"Level_1_1", "QuitButton", "RestartButton", false},
        {"Level_1_1", "RestartButton", "QuitButton", true},
        {"Level_3_4", "QuitButton", "RestartButton", false},
        {"Level_3_4", "RestartButton", "QuitButton", true},
    };
    for (const Case& c : cases) {
        leveltest::LevelWorld lw;
        open(lw, c.level, true);
        std::string what = std::string(c.level) + ": " + c.first + " then " + c.second;
        Watch watch{lw, what};
        lw.pastCountdown();
        lw.h().back(); // the pause panel
        for (int f = 0; f < 60; ++f)
            watch.frame();
        eng::Object* level = LevelManager::_instance()->cur_level.get();
        ASSERT_TRUE(level) << what;
        std::function<eng::Object*(eng::Object&, const char*)> find = [&](eng::Object& in,
                                                                          const char* name) {
            if (in.name == name && in.activeInScene()) return &in;
            for (auto& c : in.children())
                if (eng::Object* o = find(*c, name)) return o;
            return static_cast<eng::Object*>(nullptr);
        };
        eng::Object* panel = find(*level, "PausePanel");
        ASSERT_TRUE(panel) << what;
        eng::Object *a = find(*panel, c.first), *b = find(*panel, c.second);
        ASSERT_TRUE(a && b) << what;
        watch.tapBoth(lw.screenOf(*a), lw.screenOf(*b));
        for (int f = 0; f < 120; ++f)
            watch.frame();
        LevelManager* levels = LevelManager::_instance();
        EXPECT_EQ(levels->start_0->activeSelf(), c.menu) << what;
        EXPECT_EQ(levels->cur_level && levels->cur_level->activeSelf(), !c.menu) << what;
        EXPECT_EQ(lw.world().time().timeScale, 1) << what;
    }
}
