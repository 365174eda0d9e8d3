#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

// One frame of a busy scene drawn offscreen, the way headless screenshots are drawn (SDL's
// software renderer, 1280 × 720): 500 sprites of the generated art, turned, scaled and faded,
// ten trails, and a canvas of 40 panels with Chinese and English labels. Textures and text lines
// are warm after the first frame, as they are in play.

namespace {
using namespace eng;

// Like a crowded level: mostly small pieces (food, barriers, pickups, stars), a few portals and
// explosions, four planet spheres.
const char* kSmall[] = {"Sprites/food", "Sprites/barrier", "Sprites/blue", "Sprites/star",
                        "Sprites/player"};

const char* spriteFor(int i) {
    if (i < 4) return "Sprites/sphere";
    if (i < 8) return "Sprites/explode";
    if (i < 20) return "Sprites/portal";
    return kSmall[i % 5];
}

// Appending instead of `"literal" + std::to_string(i)`, which g++ 12 at -O3 misreads as an
// overlapping copy (-Wrestrict).
std::string numbered(std::string prefix, int i, const char* suffix = "") {
    prefix += std::to_string(i);
    prefix += suffix;
    return prefix;
}

void busyScene(World& w, bool bloom) {
    auto* cam = w.create("Main Camera")->add<Camera>();
    cam->bloom = bloom;
    Object* bg = w.create("Backdrop");
    bg->localPosition = {0, 0, 20};
    bg->localScale = {1.45f, 1.45f, 1};
    bg->add<SpriteRenderer>()->sprite = w.assets().load<Sprite>("Backgrounds/space-2");
    for (int i = 0; i < 500; ++i) {
        Object* o = w.create(numbered("S", i));
        o->localPosition = {w.random().range(-8.0f, 8.0f), w.random().range(-4.5f, 4.5f),
                            w.random().range(-2.0f, 2.0f)};
        o->localRotation = w.random().range(0.0f, 360.0f);
        float s = i < 20 ? w.random().range(0.5f, 1.0f) : w.random().range(0.6f, 1.5f);
        o->localScale = {s, s, 1};
        auto* r = o->add<SpriteRenderer>();
        r->sprite = w.assets().load<Sprite>(spriteFor(i));
        r->color.a = w.random().range(0.5f, 1.0f);
        r->sortingOrder = i % 3;
        if (i % 50 == 0) {
            auto* t = o->add<TrailRenderer>();
            t->time = 100;
            for (int k = 0; k < 30; ++k) {
                o->localPosition.x += 0.1f;
                t->lateTick();
            }
        }
    }
    Object* canvas = w.create("Canvas");
    canvas->add<Canvas>();
    auto font = w.assets().load<Font>("Font/站酷小薇LOGO体");
    for (int i = 0; i < 40; ++i) {
        Object* panel = w.create(numbered("Panel", i), canvas);
        auto* img = panel->add<Image>();
        img->sprite = w.assets().load<Sprite>("UI/panel");
        img->color.a = 0.6f;
        auto* rt = panel->get<RectTransform>();
        rt->anchoredPosition = {static_cast<float>(i % 5) * 500 - 1000,
                                static_cast<float>(i / 5) * 160 - 560};
        rt->sizeDelta = {480, 150};
        Object* label = w.create("Label", panel);
        auto* text = label->add<Text>();
        text->font = font;
        text->fontSize = 40;
        text->text = i % 2 ? numbered("父亲的日记：第", i, "页，引力把光弯成了一条河。")
                           : numbered("Diary page ", i, ": light bends around the dark.");
        label->get<RectTransform>()->sizeDelta = {460, 140};
    }
}

void drawBusyFrame(benchmark::State& state) {
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    {
        WorldConfig c;
        c.assetRoot = GD_ASSET_DIR;
        c.echoLog = false;
        World world(c);
        busyScene(world, state.range(0) != 0);
        world.frame(1.0f / 60);
        std::string why;
        auto display = sdl::Display::offscreen(1280, 720, why);
        sdl::Renderer renderer(display->renderer());
        renderer.draw(world);
        for (auto _ : state)
            renderer.draw(world);
        state.counters["textLines"] = static_cast<double>(renderer.ui().textCache().size());
    }
    TTF_Quit();
    SDL_Quit();
}
} // namespace

BENCHMARK(drawBusyFrame)->ArgName("bloom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
