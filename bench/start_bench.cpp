#include "engine/assets/fields.h"
#include "engine/base/behaviour.h"
#include "engine/base/object.h"
#include "engine/base/registry.h"
#include "engine/sdl/driver.h"
#include "engine/world/world.h"
#include "game/game.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <sstream>

// The windowed start of the game: from the driver's entry to the first frame's tick, the boot
// scene loaded. Run it with a video driver (SDL_VIDEODRIVER=dummy, or an X server) and without
// SDL_AUDIODRIVER, so sound is looked for as on a player's machine; the closing of the run
// (the window, the sound device) is not counted.

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point firstTick;

// Notes when the first frame reaches it.
struct FirstFrame : eng::Behaviour {
    bool seen = false;
    void tick() override {
        if (!seen) firstTick = Clock::now();
        seen = true;
    }
};
[[maybe_unused]] const bool kFirstFrameKnown =
    (eng::Registry::get().add<FirstFrame>("BenchFirstFrame"), true);

void BM_StartToFirstFrame(benchmark::State& state) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "gd_start_bench";
    eng::App app = game::app();
    auto boot = app.boot;
    app.boot = [boot](eng::World& w) {
        boot(w);
        w.create("FirstFrame")->add<FirstFrame>();
    };
    eng::sdl::Options defaults;
    defaults.assetRoot = GD_ASSET_DIR;
    std::vector<std::string> args{"--frames", "1", "--data-dir", data.string()};
    for (auto _ : state) {
        std::ostringstream err;
        Clock::time_point start = Clock::now();
        firstTick = {};
        if (eng::sdl::runGame(args, app, defaults, err) != 0 || firstTick == Clock::time_point{}) {
            state.SkipWithError(("the game did not start: " + err.str()).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(firstTick - start).count());
    }
    std::filesystem::remove_all(data);
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
