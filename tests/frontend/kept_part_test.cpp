#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/textures.h"
#include "engine/testing/harness.h"
#include "engine/world/world.h"
#include "fixture.h"
#include <SDL_image.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

// A big drawn-size copy seen only in part keeps only that part, with the very pixels the whole
// copy has there: checked against SDL's own stretch, and drawn against a renderer that keeps
// the whole copy.

using namespace eng;

namespace {

SDL_Surface* noise(int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = static_cast<Uint32>(rng());
    }
    return s;
}

// The screen's 200 × 100 and a margin of an eighth of its height all round.
constexpr long kScreenPart = (200 + 2 * 12) * (100 + 2 * 12);

bool samePart(const SDL_Surface* all, const SDL_Surface* part, const SDL_Rect& at) {
    for (int y = 0; y < at.h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(part->pixels) + y * part->pitch,
                        static_cast<const Uint8*>(all->pixels) + (at.y + y) * all->pitch + at.x * 4,
                        static_cast<size_t>(at.w) * 4) != 0)
            return false;
    return true;
}

} // namespace

TEST(KeptPart, APartOfAStretchedCopyIsThatPartOfSdlsStretch) {
    struct Size {
        int sw, sh, w, h;
    };
    // Up, down, odd, the same size, and the sizes the menus meet at 2560 × 1080.
    const Size sizes[] = {{37, 23, 111, 70},      {300, 170, 133, 91}, {64, 64, 64, 64},
                          {2, 2, 9, 300},         {90, 45, 89, 46},    {1280, 720, 2560, 1440},
                          {1280, 720, 3413, 1920}};
    for (const Size& z : sizes) {
        SDL_Surface* src = noise(z.sw, z.sh, static_cast<unsigned>(z.w));
        SDL_Surface* all =
            SDL_CreateRGBSurfaceWithFormat(0, z.w, z.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, all, nullptr), 0);
        const SDL_Rect parts[] = {{0, 0, z.w, z.h},
                                  {0, 0, 1, 1},
                                  {z.w - 1, z.h - 1, 1, 1},
                                  {z.w / 3, z.h / 4, z.w / 2, z.h / 2},
                                  {0, z.h / 5, z.w, z.h * 3 / 5}};
        for (const SDL_Rect& p : parts) {
            SDL_Surface* got = sdl::scaledCopy(src, z.w, z.h, {255, 255, 255, 255}, p);
            ASSERT_TRUE(got);
            EXPECT_EQ(got->w, p.w);
            EXPECT_TRUE(samePart(all, got, p))
                << z.sw << "x" << z.sh << " to " << z.w << "x" << z.h << " part " << p.x << ","
                << p.y << " " << p.w << "x" << p.h;
            SDL_FreeSurface(got);
            // Tinted, the part is that part of the whole tinted copy.
            SDL_Color tint{200, 90, 255, 140};
            SDL_Surface* tinted = sdl::scaledCopy(src, z.w, z.h, tint, {});
            got = sdl::scaledCopy(src, z.w, z.h, tint, p);
            EXPECT_TRUE(samePart(tinted, got, p));
            SDL_FreeSurface(got);
            SDL_FreeSurface(tinted);
        }
        SDL_FreeSurface(all);
        SDL_FreeSurface(src);
    }
}

TEST(KeptPart, BandsOfRowsMadeApartJoinIntoSdlsStretch) {
    struct Size {
        int sw, sh, w, h;
    };
    // Up, down, the same size, a column, and a backdrop zoomed past 2560 × 1080.
    const Size sizes[] = {{37, 23, 111, 70},
                          {300, 170, 133, 91},
                          {64, 64, 64, 64},
                          {2, 2, 9, 300},
                          {1280, 720, 2731, 1536}};
    const SDL_Color tint{200, 90, 255, 140};
    for (const Size& z : sizes) {
        SDL_Surface* src = noise(z.sw, z.sh, static_cast<unsigned>(z.h));
        SDL_Surface* all =
            SDL_CreateRGBSurfaceWithFormat(0, z.w, z.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, all, nullptr), 0);
        // Tinted as SDL modulates a copy: each channel times the tint's, over 255.
        SDL_Surface* tinted = SDL_DuplicateSurface(all);
        for (int y = 0; y < z.h; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(tinted->pixels) + y * tinted->pitch);
            for (int x = 0; x < z.w; ++x) {
                Uint32 v = row[x], out = 0;
                const Uint8 by[4] = {tint.b, tint.g, tint.r, tint.a};
                for (int c = 0; c < 4; ++c)
                    out |= ((v >> (8 * c) & 0xff) * by[c] / 255) << (8 * c);
                row[x] = out;
            }
        }
        const SDL_Rect parts[] = {{}, {z.w / 5, z.h / 3, z.w / 2, z.h / 2}};
        for (const SDL_Rect& p : parts) {
            SDL_Rect at = p.w > 0 ? p : SDL_Rect{0, 0, z.w, z.h};
            for (int bands : {2, 3, 7, z.h + 5}) {
                for (bool tinting : {false, true}) {
                    SDL_Surface* got =
                        SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ARGB8888);
                    auto jobs = sdl::scaleJobs(src, z.w, z.h,
                                               tinting ? tint : SDL_Color{255, 255, 255, 255}, p,
                                               got, bands);
                    EXPECT_LE(jobs.size(), static_cast<size_t>(bands));
                    // Last band first: no band leans on another.
                    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job)
                        EXPECT_TRUE((*job)());
                    EXPECT_TRUE(samePart(tinting ? tinted : all, got, at))
                        << z.sw << "x" << z.sh << " to " << z.w << "x" << z.h << " part " << p.x
                        << "," << p.y << " in " << bands << " bands" << (tinting ? " tinted" : "");
                    SDL_FreeSurface(got);
                }
            }
        }
        SDL_FreeSurface(tinted);
        SDL_FreeSurface(all);
        SDL_FreeSurface(src);
    }
}

namespace {
struct KeptPartTest : ::testing::Test {
    fe::AssetDir assets;
    std::unique_ptr<Harness> h;
    SpriteRenderer* big = nullptr;

    void SetUp() override {
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Surface* s = noise(300, 200, 5);
        // Opaque, so it is copied without blending, as backdrops are.
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] |=
                    0xff000000u;
        std::filesystem::create_directories(assets.file("Sprites"));
        ASSERT_EQ(IMG_SavePNG(s, assets.file("Sprites/big.png").c_str()), 0);
        SDL_FreeSurface(s);
        h = fe::smallStage(assets); // 20 pixels a unit
        Object* o = h->world().create("Big");
        o->localScale = {10, 10, 1}; // 3 × 2 units: 600 × 400 pixels about the screen's middle
        big = o->add<SpriteRenderer>();
        big->sprite = h->world().assets().load<Sprite>("Sprites/big");
    }
    void TearDown() override {
        h.reset();
        SDL_Quit();
    }
};

} // namespace

TEST_F(KeptPartTest, ABackdropBiggerThanTheScreenKeepsTheScreensPartAndDrawsTheSame) {
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    ASSERT_TRUE(d) << why;
    sdl::Renderer r(d->renderer());
    r.draw(h->world());
    EXPECT_EQ(r.textures().keptCopyPixels(), kScreenPart);

    // What SDL draws: its stretch of the whole picture, copied with its middle on the screen.
    SDL_Surface* file = IMG_Load(assets.file("Sprites/big.png").c_str());
    ASSERT_TRUE(file);
    SDL_Surface* src = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, 600, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, all, nullptr), 0);
    SDL_Surface* drawn = r.readPixels();
    EXPECT_TRUE(samePart(all, drawn, {200, 150, 200, 100}));
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(all);
    SDL_FreeSurface(src);
    SDL_FreeSurface(file);

    // Moved so that more of it shows, it is copied whole from then on.
    big->object().localPosition = {1, 0.5f, 0};
    r.draw(h->world());
    EXPECT_EQ(r.textures().keptCopyPixels(), 600 * 400);
}

// A camera shake moves what is seen by up to a tenth of the view's height: the part kept has a
// margin for it, so the copy is neither made again nor held whole, and draws as SDL's stretch.
TEST_F(KeptPartTest, AShakenCameraDrawsTheBackdropFromThePartKept) {
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    ASSERT_TRUE(d) << why;
    sdl::Renderer r(d->renderer());
    r.draw(h->world());
    long kept = r.textures().keptCopyPixels();
    EXPECT_LT(kept, 600 * 400 * 9 / 10);

    SDL_Surface* file = IMG_Load(assets.file("Sprites/big.png").c_str());
    ASSERT_TRUE(file);
    SDL_Surface* src = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, 600, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, all, nullptr), 0);
    SDL_SetSurfaceBlendMode(all, SDL_BLENDMODE_NONE);
    Object& cam = Camera::main(h->world())->object();
    // Half a unit is 10 pixels: a tenth of the view's height, each way.
    const Vec3 shakes[] = {{0.5f, 0, 0}, {-0.5f, 0.5f, 0}, {0.35f, -0.35f, 0}, {0, -0.5f, 0}};
    for (const Vec3& at : shakes) {
        cam.localPosition = at;
        r.draw(h->world());
        EXPECT_EQ(r.textures().keptCopyPixels(), kept); // not made again whole
        EXPECT_EQ(r.textures().keptCopies(), 1u);
        SDL_Surface* drawn = r.readPixels();
        int dx = static_cast<int>(std::lround(at.x * 20)),
            dy = static_cast<int>(std::lround(at.y * 20));
        SDL_Surface* seen =
            SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect from{200 + dx, 150 - dy, 200, 100};
        ASSERT_EQ(SDL_BlitSurface(all, &from, seen, nullptr), 0);
        EXPECT_TRUE(samePart(seen, drawn, {0, 0, 200, 100})) << at.x << "," << at.y;
        SDL_FreeSurface(seen);
        SDL_FreeSurface(drawn);
    }
    SDL_FreeSurface(all);
    SDL_FreeSurface(src);
    SDL_FreeSurface(file);
}

// A fade puts its tint on as the copy is drawn: over the part kept, as SDL puts it on over
// its own stretch of the whole picture.
TEST_F(KeptPartTest, AFadeOverAKeptPartDrawsAsSdlsTintedCopyOfTheWhole) {
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    auto refOn = sdl::Display::offscreen(200, 100, why);
    ASSERT_TRUE(d && refOn) << why;
    sdl::Renderer r(d->renderer());
    SDL_Surface* file = IMG_Load(assets.file("Sprites/big.png").c_str());
    ASSERT_TRUE(file);
    SDL_Surface* src = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, 600, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, all, nullptr), 0);
    SDL_Texture* whole = SDL_CreateTextureFromSurface(refOn->renderer(), all);
    for (int i = 0; i < 4; ++i) {
        float alpha = 0.2f + 0.2f * static_cast<float>(i);
        big->color = {1, 0.5f, 1, alpha};
        r.draw(h->world());
        SDL_Renderer* ref = refOn->renderer();
        SDL_SetRenderDrawColor(ref, 0, 0, 0, 255);
        SDL_RenderClear(ref);
        SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(whole, 255, 128, 255);
        SDL_SetTextureAlphaMod(whole, static_cast<Uint8>(std::lround(alpha * 255)));
        SDL_Rect at{-200, -150, 600, 400};
        SDL_RenderCopy(ref, whole, nullptr, &at);
        SDL_RenderFlush(ref);
        SDL_Surface* a = r.readPixels();
        SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(ref, nullptr, SDL_PIXELFORMAT_ARGB8888, b->pixels, b->pitch);
        EXPECT_TRUE(samePart(a, b, {0, 0, 200, 100})) << "frame " << i;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    EXPECT_EQ(r.textures().keptCopyPixels(), kScreenPart);
    // Held at one tint it is baked into a copy of its own, of the same part.
    for (int i = 0; i < 3; ++i)
        r.draw(h->world());
    EXPECT_EQ(r.textures().keptCopyPixels(), kScreenPart);
    EXPECT_EQ(r.textures().keptCopies(), 1u);
    SDL_DestroyTexture(whole);
    SDL_FreeSurface(all);
    SDL_FreeSurface(src);
    SDL_FreeSurface(file);
}

// Named ahead again once its pixels and copy were let go, the picture's copy is made again
// holding only the part it was seen in, and draws as before.
TEST_F(KeptPartTest, ACopyMadeAheadAgainKeepsOnlyThePartSeen) {
    if (sdl::Workers::suggested() == 0) GTEST_SKIP() << "no thread to decode on";
    // Big enough to let its pixels go: 600 × 450, drawn at 1200 × 900 about the middle.
    SDL_Surface* s = noise(600, 450, 9);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] |=
                0xff000000u;
    ASSERT_EQ(IMG_SavePNG(s, assets.file("Sprites/bigger.png").c_str()), 0);
    SDL_FreeSurface(s);
    big->sprite = h->world().assets().load<Sprite>("Sprites/bigger");
    big->object().localScale = {1, 1, 1};
    big->size = {60, 45};
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    ASSERT_TRUE(d) << why;
    sdl::Renderer r(d->renderer());
    std::string file = big->sprite->file;
    for (int i = 0; i < 300; ++i)
        r.draw(h->world());
    ASSERT_FALSE(r.textures().holdsPixels(file));
    SDL_Surface* before = r.readPixels();
    big->setEnabled(false); // its copy goes
    for (int i = 0; i < 3; ++i)
        r.draw(h->world());
    ASSERT_EQ(r.textures().keptCopies(), 0u);

    h->world().assets().drawAhead(file);
    r.draw(h->world());
    ASSERT_EQ(r.textures().aheadHeld(), 1u);
    EXPECT_EQ(r.textures().heldBytes(), kScreenPart * 4);
    big->setEnabled(true);
    r.draw(h->world());
    EXPECT_EQ(r.textures().aheadHeld(), 0u);
    EXPECT_FALSE(r.textures().holdsPixels(file));
    EXPECT_EQ(r.textures().keptCopyPixels(), kScreenPart);
    SDL_Surface* after = r.readPixels();
    EXPECT_TRUE(samePart(before, after, {0, 0, 200, 100}));
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}
