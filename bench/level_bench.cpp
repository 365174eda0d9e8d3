#include "engine/io/preferences.h"
#include "engine/testing/harness.h"
#include "game/game.h"
#include "game/level/game_manager.h"
#include "game/shell/level_manager.h"
#include <benchmark/benchmark.h>

// One frame of play in each prologue level, headless: the player held at its sphere's edge,
// orbiting and passing between fields, the referee counting food every frame. Target: at most
// 83 µs (0.5 % of a 60 fps frame). And the first frame after a switch, when the level's
// started hooks run (the referee's initialisation, the spheres finding the player); the switch
// itself is in level_switch_bench.cpp.

namespace {

struct Play {
    eng::Harness h;
    bool ok = false;

    explicit Play(const char* level) : h(prepare()) {
        // A save that has seen the first-time tips: none freezes the frames measured.
        for (const char* tip : {"getWhite", "getBarrier", "getBlue", "getBlackHole"})
            h.world().prefs().setInt(tip, 1);
        ok = game::startLevel(h.world(), level);
    }
    static eng::WorldConfig prepare() {
        game::defineLayers();
        game::registerGameTypes();
        return eng::Harness::defaults();
    }
    // Again from the start, held, past the countdown.
    void restart() {
        game::LevelManager::_instance()->RestartNormalLevel();
        h.release({640, 360});
        h.run(3.6f);
        h.press({640, 360});
        h.step();
    }
    bool ended() {
        game::GameManager* gm = game::GameManager::_instance();
        return !gm || gm->isWin || gm->isOver;
    }
};

void BM_LevelFrame(benchmark::State& state, const char* level) {
    Play play(level);
    if (!play.ok) {
        state.SkipWithError("no such level");
        return;
    }
    play.h.step();
    play.restart();
    for (auto _ : state) {
        play.h.step();
        if (play.ended()) {
            state.PauseTiming();
            play.restart();
            state.ResumeTiming();
        }
    }
}

void BM_LevelFirstFrame(benchmark::State& state, const char* level) {
    Play play(level);
    if (!play.ok) {
        state.SkipWithError("no such level");
        return;
    }
    game::LevelManager* levels = game::LevelManager::_instance();
    for (auto _ : state) {
        state.PauseTiming();
        // One level at a time, as in play, where a discarded level lives one second.
        play.h.world().destroy(levels->cur_level.get());
        play.h.step();
        levels->OpenNormalLevel(level);
        state.ResumeTiming();
        play.h.step();
    }
}

BENCHMARK_CAPTURE(BM_LevelFrame, Level_0_1, "Level_0_1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, Level_0_2, "Level_0_2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFirstFrame, Level_0_1, "Level_0_1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFirstFrame, Level_0_2, "Level_0_2")->Unit(benchmark::kMicrosecond);

} // namespace
