// A frame that needs a picture not at hand is recorded more than once (first with the picture
// put off, then again once it is decoded). It must come out as the same frame recorded once.
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "engine/testing/harness.h"
#include "engine/world/world.h"
#include "fixture.h"
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace eng;
using fe::AssetDir;
using fe::Picture;

namespace {

// A picture of noise: its file is too big to be read within the first recording of a frame.
void noise(const std::string& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(7);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i)
        px[i] = 0xff000000u | (random() & 0xffffffu);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// Every shade of red, green and blue across it: a tint baked into a copy and a tint given at
// the draw round some of them differently.
void ramp(const std::string& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (Uint32 y = 0; y < 64; ++y)
        for (Uint32 x = 0; x < 64; ++x)
            px[y * 64 + x] = 0xff000000u | (x * 4) << 16 | (y * 4) << 8 | ((x + y) * 2);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

struct Stage {
    std::unique_ptr<Harness> h;
    explicit Stage(const AssetDir& assets) {
        h = fe::smallStage(assets, {0.5f, 0.35f, 0.8f, 1}); // 20 pixels a unit
    }
    SpriteRenderer* sprite(const std::string& path, Vec3 at, Vec2 size, Color tint, int order = 0) {
        Object* o = h->world().create(path);
        o->localPosition = at;
        auto* s = o->add<SpriteRenderer>();
        s->sprite = h->world().assets().load<Sprite>(path);
        s->size = size;
        s->color = tint;
        s->sortingOrder = order;
        return s;
    }
};

Picture shot(sdl::Renderer& r, const AssetDir& assets, const std::string& name) {
    std::string file = assets.file(name);
    EXPECT_TRUE(r.savePng(file));
    return Picture::load(file);
}

} // namespace

// One tint at one size asked for twice in a frame: the first draw is tinted as it is drawn,
// the second takes the copy the first ask made steady. A copy made in the first recording must
// not serve the first draw of the next.
TEST(RenderPasses, AFrameRecordedAgainDrawsAsTheSameFrameRecordedOnce) {
    SDL_Init(SDL_INIT_VIDEO);
    {
        AssetDir assets;
        std::filesystem::create_directories(assets.file("Sprites"));
        noise(assets.file("Sprites/noise.png"), 300, 200);
        ramp(assets.file("Sprites/ramp.png"));
        std::string why;
        auto d = sdl::Display::offscreen(200, 100, why);
        ASSERT_TRUE(d) << why;

        Color tint{0.7f, 0.45f, 0.3f, 0.6f};
        auto pair = [&](Stage& s) {
            s.sprite("Sprites/ramp", {0, 0, 0}, {2.5f, 2.5f}, tint);
            s.sprite("Sprites/ramp", {3, 0, 0}, {2.5f, 2.5f}, tint);
        };
        // The noise drawn after the pair (its copy is made in the first recording, before
        // anything is put off) and before it.
        for (int noiseOrder : {1, -1}) {
            SCOPED_TRACE(noiseOrder > 0 ? "the pair drawn first" : "the noise drawn first");
            Picture one, two;
            {
                // Once: the noise is drawn alone, then the tinted pair joins it.
                Stage once(assets);
                once.sprite("Sprites/noise", {-3, 0, 0}, {3, 3}, {1, 1, 1, 1}, noiseOrder);
                sdl::Renderer r(d->renderer());
                r.draw(once.h->world());
                pair(once);
                r.draw(once.h->world());
                one = shot(r, assets, "once.png");
            }
            {
                // Again: all three new in one frame, which is recorded again once the noise
                // is read.
                Stage again(assets);
                again.sprite("Sprites/noise", {-3, 0, 0}, {3, 3}, {1, 1, 1, 1}, noiseOrder);
                pair(again);
                sdl::Renderer r(d->renderer());
                r.draw(again.h->world());
                two = shot(r, assets, "again.png");
            }
            // The premise: drawn once, the pair differs by the way each was tinted.
            int pairDiffers = 0;
            for (int y = 25; y < 75; ++y)
                for (int x = 75; x < 125; ++x)
                    pairDiffers += one.pixel(x, y) != one.pixel(x + 60, y);
            EXPECT_GT(pairDiffers, 0) << "the fixture no longer tells the two tints apart";
            ASSERT_EQ(one.px.size(), two.px.size());
            int differ = 0;
            for (size_t i = 0; i < one.px.size(); ++i)
                differ += one.px[i] != two.px[i];
            EXPECT_EQ(differ, 0) << "pixels that differ";
            // The middle of the first of the pair: the ramp's middle, tinted, over the
            // background.
            EXPECT_NEAR(two.red(100, 50), 0.6 * 0.7 * 128 + 0.4 * 128, 3);
            EXPECT_NEAR(two.green(100, 50), 0.6 * 0.45 * 128 + 0.4 * 89, 3);
        }
    }
    SDL_Quit();
}
