#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/game.h"
#include "game/shell/level_manager.h"
#include <benchmark/benchmark.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

// The main menu. Its build (LevelManager::RestartMainLevel: the cached menu template cloned, the
// controller finding its objects and setting every panel up), which happens on every rebuild,
// beside the yardstick of parsing the menu file's JSON alone: target within twice that. And
// one frame of the menu on the select screen and in the settings: target at most 83 µs (0.5 %
// of a 60 fps frame).

namespace {

struct MenuRun {
    eng::Harness h;
    explicit MenuRun() : h(prepare()) {
        h.world().loadScene("Start_0");
        h.step(2);
    }
    static eng::WorldConfig prepare() {
        game::defineLayers();
        game::registerGameTypes();
        return eng::Harness::defaults();
    }
    void tap(const std::string& path) {
        eng::Object* o = game::LevelManager::_instance()->start_0->find("MenuCanvas/" + path);
        h.world().ui().layout();
        eng::Rect r = o->get<eng::RectTransform>()->worldRect();
        h.tap(h.world().ui().canvasToScreen(r.center()));
        h.run(1.2f);
    }
};

void BM_ParseMenuFile(benchmark::State& state) {
    std::ifstream in(std::string(GD_ASSET_DIR) + "/Levels/Start_0.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text.str()));
}

void BM_BuildMenu(benchmark::State& state) {
    MenuRun run;
    game::LevelManager* levels = game::LevelManager::_instance();
    for (auto _ : state) {
        eng::Ref<eng::Object> old = levels->start_0;
        levels->RestartMainLevel();
        state.PauseTiming();
        run.h.world().destroy(old.get()); // keep one menu alive at a time
        run.h.step();
        state.ResumeTiming();
    }
}

void BM_MenuFrame(benchmark::State& state, bool settings) {
    MenuRun run;
    run.tap("TitlePanel/TapToStartButton");
    run.tap("StartAnimPanel/btnJump");
    if (settings) run.tap("SelectPanel/SettingsButton");
    for (auto _ : state)
        run.h.step();
}

BENCHMARK(BM_ParseMenuFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuFrame, select_screen, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuFrame, settings, true)->Unit(benchmark::kMicrosecond);

} // namespace
