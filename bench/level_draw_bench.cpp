#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "level_play.h"
#include "sdl_recorder.h"
#include "sdl_video.h"
#include "shipped_levels.h"
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cstdlib>

// A frame of each shipped level drawn by SDL's software renderer offscreen (what a player
// without working GPU drivers gets, and what headless screenshots use), two seconds into
// held play, at 1280 × 720 and 2560 × 1080; the fps counter is frames drawn per second.
// Beside each, the floor: the very SDL calls that frame made, with the same textures in the
// same order, made again with none of our work between them. Targets: 60 fps at 1280 × 720,
// and within 1.2× of the floor.

namespace {

struct Drawn {
    std::unique_ptr<Play> play;
    std::unique_ptr<eng::sdl::Display> display;
    std::unique_ptr<eng::sdl::Renderer> renderer;
};

Drawn prepare(const std::string& level, int w, int h) {
    Drawn d;
    d.play = std::make_unique<Play>(level);
    if (!d.play->ok) return d;
    d.play->h.step();
    d.play->restart();
    d.play->h.world().setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    d.play->h.run(2);
    std::string why;
    d.display = eng::sdl::Display::offscreen(w, h, why);
    if (d.display) d.renderer = std::make_unique<eng::sdl::Renderer>(d.display->renderer());
    return d;
}

void BM_LevelDraw(benchmark::State& state, const std::string& level, int w, int h) {
    Sdl sdl;
    Drawn d = prepare(level, w, h);
    if (!d.renderer) {
        state.SkipWithError("cannot draw the level");
        return;
    }
    d.renderer->draw(d.play->h.world()); // textures and text lines are warm from here on
    for (auto _ : state)
        d.renderer->draw(d.play->h.world());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LevelDrawFloor(benchmark::State& state, const std::string& level, int w, int h) {
    Sdl sdl;
    Drawn d = prepare(level, w, h);
    if (!d.renderer) {
        state.SkipWithError("cannot draw the level");
        return;
    }
    d.renderer->draw(d.play->h.world());
    sdlrec::start();
    d.renderer->draw(d.play->h.world());
    sdlrec::Calls calls = sdlrec::stop();
    for (auto _ : state)
        sdlrec::replay(calls);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["calls"] = static_cast<double>(calls.size());
}

const bool registered = [] {
    for (const std::string& level : shippedLevels())
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}}) {
            std::string size = "/" + std::to_string(w) + "x" + std::to_string(h);
            benchmark::RegisterBenchmark(("BM_LevelDraw/" + level + size).c_str(), BM_LevelDraw,
                                         level, w, h)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_LevelDrawFloor/" + level + size).c_str(),
                                         BM_LevelDrawFloor, level, w, h)
                ->Unit(benchmark::kMillisecond);
        }
    return true;
}();

} // namespace
