#pragma once
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "engine/world/world.h"
#include <benchmark/benchmark.h>
#include <memory>

// An offscreen target drawn by SDL's software renderer the way the window draws: each frame
// only what changed since the one before.
struct Target {
    std::unique_ptr<eng::sdl::Display> display;
    std::unique_ptr<eng::sdl::Renderer> renderer;
    Target(int w, int h) {
        std::string why;
        display = eng::sdl::Display::offscreen(w, h, why);
        if (display) renderer = std::make_unique<eng::sdl::Renderer>(display->renderer());
    }
    void show(eng::World& world) {
        renderer->show(world, *display);
        SDL_RenderFlush(display->renderer());
    }
};

inline void rate(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
