#include "draw_target.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_manager.h"
#include "game/shell/level_manager.h"
#include "level_play.h"
#include "sdl_video.h"
#include "shipped_levels.h"
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Frames drawn the way a player sees them, by SDL's software renderer (what a machine
// without a GPU gets), sampled from real play and real menu use: every shipped level played
// through the pointer (held from the end of its countdown, so the player climbs and is handed
// between fields while the spawners and waves run), the title at rest with its line fading,
// the opening scene's pictures, and the select screen, the settings, a level panel, the
// reading list and a story text reached by taps. Each iteration is one frame: the world steps
// untimed, then the frame is drawn as the window draws it (only what changed since the frame
// before). Beside them, the floor at each size: the whole target cleared and one picture of
// its size copied over it with blending.
// Targets: within 2× the floor; a menu at rest far below it.

namespace {

void BM_DrawFloor(benchmark::State& state, int w, int h) {
    Sdl sdl;
    Target t(w, h);
    SDL_Renderer* r = t.display->renderer();
    SDL_Texture* picture =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> px(static_cast<size_t>(w) * h, 0x80406080u);
    SDL_UpdateTexture(picture, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 10, 10, 30, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, picture, nullptr, nullptr);
        SDL_RenderFlush(r);
    }
    SDL_DestroyTexture(picture);
    rate(state);
}

// Played on from the end of the countdown; a level that ends starts again.
void pastCountdown(Play& play) {
    play.restart();
    game::GameManager* gm = game::GameManager::_instance();
    for (int i = 0; gm && i < 600 && gm->timer <= gm->animTime + gm->tipAnimTime; ++i)
        play.h.step();
    play.h.run(1);
}

void BM_DrawPlay(benchmark::State& state, const std::string& level, int w, int h) {
    Sdl sdl;
    Play play(level);
    if (!play.ok) {
        state.SkipWithError("no such level");
        return;
    }
    play.h.world().setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    play.h.step();
    pastCountdown(play);
    Target t(w, h);
    t.show(play.h.world());
    for (auto _ : state) {
        state.PauseTiming();
        play.h.step();
        if (play.ended()) pastCountdown(play);
        state.ResumeTiming();
        t.show(play.h.world());
    }
    rate(state);
}

// The menu from the boot's main scene, tapped through at its laid-out places.
struct MenuRun {
    eng::Harness h;
    explicit MenuRun(bool seenOpening) : h(Play::prepare()) {
        if (seenOpening) {
            h.world().prefs().setInt("isFirstIn", 0);
            h.world().prefs().setInt("maxOpenLevel", 3);
        }
        h.world().loadScene("Start_0");
        h.step(2);
    }
    void tap(const std::string& path) {
        eng::Object* o = game::LevelManager::_instance()->start_0->find("MenuCanvas/" + path);
        h.world().ui().layout();
        eng::Rect r = o->get<eng::RectTransform>()->worldRect();
        h.tap(h.world().ui().canvasToScreen(r.center()));
    }
};

void BM_DrawMenu(benchmark::State& state, const std::string& screen, int w, int h) {
    Sdl sdl;
    MenuRun run(screen != "title" && screen != "opening");
    run.h.world().setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    if (screen != "title") run.tap("TitlePanel/TapToStartButton");
    run.h.run(screen == "opening" ? 4.0f : 1.5f); // into the second picture
    // Each further screen is one tap or two from the select screen.
    const std::map<std::string, std::vector<std::string>> taps = {
        {"settings", {"SelectPanel/SettingsButton"}},
        {"panel", {"SelectPanel/SelectScorllView/Viewport/Content/page-0/planet-0"}},
        {"reading", {"SelectPanel/ReadButton"}},
        {"story", {"SelectPanel/ReadButton", "SelectPanel/ReadPanel/Grid/story-0"}}};
    if (auto it = taps.find(screen); it != taps.end())
        for (const std::string& path : it->second) {
            run.tap(path);
            run.h.run(1.5f);
        }
    Target t(w, h);
    t.show(run.h.world());
    for (auto _ : state) {
        state.PauseTiming();
        run.h.step();
        state.ResumeTiming();
        t.show(run.h.world());
    }
    rate(state);
}

const bool registered = [] {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}}) {
        std::string size = "/" + std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("BM_DrawFloor" + size).c_str(), BM_DrawFloor, w, h)
            ->Unit(benchmark::kMillisecond);
        // The opening scene lasts 18 s: 600 frames from its 4th second stay inside it.
        for (const char* screen :
             {"title", "opening", "select", "settings", "panel", "reading", "story"})
            benchmark::RegisterBenchmark(("BM_DrawMenu/" + std::string(screen) + size).c_str(),
                                         BM_DrawMenu, screen, w, h)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(600);
        for (const std::string& level : shippedLevels())
            benchmark::RegisterBenchmark(("BM_DrawPlay/" + level + size).c_str(), BM_DrawPlay,
                                         level, w, h)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(600);
    }
    return true;
}();

} // namespace
