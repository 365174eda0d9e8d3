#include "engine/ui/canvas.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"
#include <benchmark/benchmark.h>

// The UI model's per-frame costs on a menu-sized canvas: 8 panels of 6 rows of 8 buttons, each
// button with an icon (about 450 elements, five deep). Layout runs at the start of every frame
// and fixed step, and every pointer event raycasts.

namespace {
using namespace eng;

RectTransform* element(World& w, const std::string& name, Object* parent, Vec2 at, Vec2 size) {
    auto* rt = w.create(name, parent)->add<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return rt;
}

void menu(World& w) {
    Object* canvas = w.create("Canvas");
    canvas->add<Canvas>();
    for (int p = 0; p < 8; ++p) {
        auto* panel = element(w, "Panel", canvas, {1280, 720}, {2400, 1300});
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 1};
        panel->object().add<CanvasGroup>();
        panel->object().add<Image>();
        for (int r = 0; r < 6; ++r) {
            auto* row = element(w, "Row", &panel->object(), {1200, 150.0f + 200 * r}, {2300, 180});
            for (int b = 0; b < 8; ++b) {
                auto* button =
                    element(w, "Button", &row->object(), {150.0f + 280 * b, 90}, {240, 160});
                button->object().add<Image>();
                button->object().add<Button>();
                element(w, "Icon", &button->object(), {120, 80}, {100, 100})->object().add<Image>();
            }
        }
    }
}

void BM_UiLayout(benchmark::State& state) {
    World w;
    menu(w);
    for (auto _ : state)
        w.ui().layout();
}
BENCHMARK(BM_UiLayout);

void BM_UiRaycast(benchmark::State& state) {
    World w;
    menu(w);
    w.ui().layout();
    for (auto _ : state)
        benchmark::DoNotOptimize(w.ui().raycast({320, 360}));
}
BENCHMARK(BM_UiRaycast);

// A diary page broken into lines, uncached.
void BM_UiBreakChineseLines(benchmark::State& state) {
    const FontMetrics* font = FontMetrics::get(GD_ASSET_DIR "/Font/站酷小薇LOGO体.ttf", 50);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    std::string page;
    for (int i = 0; i < 8; ++i)
        page += "今天我们又飞过了一颗新的星球，它安静地转着，好像在等谁回来。";
    for (auto _ : state)
        benchmark::DoNotOptimize(breakLines(*font, page, 1400));
}
BENCHMARK(BM_UiBreakChineseLines);

} // namespace
