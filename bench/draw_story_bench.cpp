#include "draw_target.h"
#include "level_play.h"
#include "screen_route.h"
#include "sdl_video.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

// The story's screens drawn the way a player sees them (see draw_bench.cpp, whose floor they
// are measured against), each reached by taps and drags at the places the screen shows: the
// diary opened from the settings, at rest on its catalogue, on its newest page and on the page
// before; a word level solved by dragging its cards, then its chapter's story timeline as it
// plays; and after the last chapter's "Next", the closing slideshow from its 16th second
// (picture changes and subtitles).

namespace {

// The frames of the screen, ready to be drawn; false when it could not be reached.
bool reach(eng::Harness& h, const std::string& screen) {
    if (screen.starts_with("diary")) {
        if (!route::tap(h, "TitlePanel/TapToStartButton") ||
            !route::tap(h, "SelectPanel/SettingsButton") || !route::tap(h, "OptionPanel/Dairy") ||
            !route::waitFor(h, "DairyPanel/CloseButton", 3))
            return false;
        if (screen == "diary") return true;
        if (!route::tap(h, "Content/Entry-9")) return false;
        return screen == "diary page" || route::tap(h, "Book/LastPageButton");
    }
    if (!route::solveWords(h)) return false;
    if (screen == "timeline") return true;
    return route::tap(h, "B_GameWinPanel/NextButton", 30) &&
           route::waitFor(h, "FinalAnimPanel", 30) && (h.run(15.0f), true);
}

void BM_DrawStory(benchmark::State& state, const std::string& screen, const std::string& level,
                  int w, int h) {
    Sdl sdl;
    eng::Harness run(Play::prepare());
    // A save at the end of the game that has seen the opening and every first-time tip.
    eng::Preferences& prefs = run.world().prefs();
    for (const char* tip : Play::kTips)
        prefs.setInt(tip, 1);
    prefs.setInt("isFirstIn", 0);
    prefs.setString("maxOpenLevel", "Level_8_4");
    run.world().setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    if (screen.starts_with("diary")) {
        run.world().loadScene(level);
    } else if (!game::startLevel(run.world(), level)) {
        state.SkipWithError("no such level");
        return;
    }
    run.step(240); // the level's own start
    if (!reach(run, screen)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    Target t(w, h);
    t.show(run.world());
    for (auto _ : state) {
        state.PauseTiming();
        run.step();
        state.ResumeTiming();
        t.show(run.world());
    }
    rate(state);
}

const bool registered = [] {
    struct Screen {
        const char* name;
        const char* level; // where it starts
    };
    const Screen screens[] = {
        {"diary", "Start_0"},      {"diary page", "Start_0"}, {"diary page turned", "Start_0"},
        {"timeline", "Level_0_3"}, {"timeline", "Level_8_4"}, {"closing", "Level_8_4"}};
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}}) {
        std::string size = "/" + std::to_string(w) + "x" + std::to_string(h);
        for (const Screen& s : screens) {
            std::string name = std::string("BM_DrawStory/") + s.name;
            if (std::string(s.name) == "timeline") name += std::string("/") + s.level;
            std::replace(name.begin(), name.end(), ' ', '_');
            benchmark::RegisterBenchmark((name + size).c_str(), BM_DrawStory, s.name, s.level, w, h)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(600);
        }
    }
    return true;
}();

} // namespace
