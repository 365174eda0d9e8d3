#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/textures.h"
#include "engine/testing/harness.h"
#include "engine/world/world.h"
#include "fixture.h"
#include <SDL_image.h>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#include <vector>

// What the texture cache holds once pictures have been shown: pictures are kept while they
// are drawn and let go after, so that a run of them does not pile up.

using namespace eng;

namespace {
struct HeldPicturesTest : ::testing::Test {
    fe::AssetDir assets;
    std::unique_ptr<Harness> h;

    void SetUp() override {
        SDL_Init(SDL_INIT_VIDEO);
        h = fe::smallStage(assets);
    }
    void TearDown() override {
        h.reset();
        SDL_Quit();
    }
    // A w × h picture of one opaque colour, drawn at its own size about the screen's middle.
    SpriteRenderer* picture(const std::string& name, int w, int h, Uint32 colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, colour);
        std::filesystem::create_directories(assets.file("Story"));
        EXPECT_EQ(IMG_SavePNG(s, assets.file("Story/" + name + ".png").c_str()), 0);
        SDL_FreeSurface(s);
        auto* r = this->h->world().create(name)->add<SpriteRenderer>();
        r->sprite = this->h->world().assets().load<Sprite>("Story/" + name);
        r->size = {w / 20.0f, h / 20.0f};
        return r;
    }
};
} // namespace

// A slideshow's pictures, each drawn at its own size for a few seconds and then not again:
// once shown, they are let go, and only the last two or so stay.
TEST_F(HeldPicturesTest, ASlideshowsPicturesAreLetGoOnceShown) {
    constexpr int kPictures = 9, kW = 1280, kH = 720, kFrames = 200;
    std::vector<SpriteRenderer*> shown;
    for (int i = 0; i < kPictures; ++i) {
        shown.push_back(picture("end-" + std::to_string(i), kW, kH, 0xff000000u | (i * 0x1c1c1c)));
        shown.back()->setEnabled(false);
    }
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    ASSERT_TRUE(d) << why;
    sdl::Renderer r(d->renderer());
    long most = 0;
    for (int i = 0; i < kPictures; ++i) {
        if (i > 0) shown[i - 1]->setEnabled(false);
        shown[i]->setEnabled(true);
        for (int f = 0; f < kFrames; ++f) {
            r.draw(h->world());
            most = std::max(most, r.textures().ownSizePixels());
        }
        // Drawn at its own size, and as it was drawn.
        SDL_Surface* s = r.readPixels();
        ASSERT_TRUE(s);
        EXPECT_EQ(static_cast<Uint32*>(s->pixels)[0] | 0xff000000u, 0xff000000u | (i * 0x1c1c1c));
        SDL_FreeSurface(s);
    }
    EXPECT_GE(r.textures().ownSizePixels(), static_cast<long>(kW) * kH);
    EXPECT_LE(most, 3L * kW * kH);
    EXPECT_LE(r.textures().ownSizePixels(), 2L * kW * kH);
}

namespace {
// SDL's allocations counted while this lives: the bytes held now and the most held at once.
class CountedSdlMemory {
  public:
    CountedSdlMemory() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(&CountedSdlMemory::allocate, &CountedSdlMemory::allocateZeroed,
                               &CountedSdlMemory::reallocate, &CountedSdlMemory::release);
    }
    ~CountedSdlMemory() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    CountedSdlMemory(const CountedSdlMemory&) = delete;
    CountedSdlMemory& operator=(const CountedSdlMemory&) = delete;
    // From now on, the most is counted from what is held now.
    static void restart() { most_ = now_.load(); }
    static long mostAbove(long base) { return most_.load() - base; }
    static long now() { return now_.load(); }

  private:
    static void* counted(void* p) {
        if (!p) return p;
        long n = now_ += static_cast<long>(malloc_usable_size(p));
        for (long m = most_.load(); n > m && !most_.compare_exchange_weak(m, n);) {
        }
        return p;
    }
    static void* allocate(size_t n) { return counted(std::malloc(n)); }
    static void* allocateZeroed(size_t n, size_t size) { return counted(std::calloc(n, size)); }
    static void* reallocate(void* p, size_t n) {
        if (p) now_ -= static_cast<long>(malloc_usable_size(p));
        return counted(std::realloc(p, n));
    }
    static void release(void* p) {
        if (p) now_ -= static_cast<long>(malloc_usable_size(p));
        std::free(p);
    }
    SDL_malloc_func malloc_ = nullptr;
    SDL_calloc_func calloc_ = nullptr;
    SDL_realloc_func realloc_ = nullptr;
    SDL_free_func free_ = nullptr;
    static inline std::atomic<long> now_{0}, most_{0};
};
} // namespace

// A copy at a new size is made in the texture it is drawn from, not in a buffer copied into
// the texture: making it holds its pixels once.
TEST_F(HeldPicturesTest, ACopyAtANewSizeHoldsItsPixelsOnceWhileMade) {
    CountedSdlMemory counted;
    auto* s = picture("big", 600, 500, 0xff3366ccu);
    // On a 1000 × 600 screen, 120 pixels a unit: every copy below is seen whole.
    std::string why;
    auto d = sdl::Display::offscreen(1000, 600, why);
    ASSERT_TRUE(d) << why;
    sdl::Renderer r(d->renderer());
    // Drawn at a second size, its pixels are read again and then held while sizes change.
    for (const Vec2 size : {Vec2{4, 2}, Vec2{4.5f, 2.25f}}) {
        s->size = size;
        r.draw(h->world());
    }
    ASSERT_TRUE(r.textures().holdsPixels(s->sprite->file));
    for (const Vec2 size : {Vec2{5, 2.5f}, Vec2{6, 3}}) { // 600 × 300, then 720 × 360
        s->size = size;
        long base = CountedSdlMemory::now();
        CountedSdlMemory::restart();
        r.draw(h->world());
        long copy = std::lround(size.x * 120) * std::lround(size.y * 120) * 4;
        EXPECT_GE(r.textures().keptCopyPixels(), copy / 4); // whole, beside the last one
        EXPECT_GE(CountedSdlMemory::mostAbove(base), copy);
        EXPECT_LT(CountedSdlMemory::mostAbove(base), copy * 3 / 2);
    }
}

// A big picture's pixels go at the end of the frame that copied from them, not seconds later;
// a tint held after that is baked from the untinted copy without reading the file again. Read
// again for a new size (a pulse), they stay half a second after they were last copied from.
TEST_F(HeldPicturesTest, ABigPicturesPixelsGoWithTheFrameThatCopiedFromThem) {
    auto* s = picture("big", 600, 500, 0xff3366ccu);
    s->size = {4, 2}; // 80 × 40 pixels
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    ASSERT_TRUE(d) << why;
    sdl::Renderer r(d->renderer());
    const std::string& file = s->sprite->file;
    r.draw(h->world());
    EXPECT_FALSE(r.textures().holdsPixels(file));
    s->color = {1, 1, 1, 0.5f};
    for (int i = 0; i < 3; ++i)
        r.draw(h->world());
    EXPECT_FALSE(r.textures().holdsPixels(file));

    s->size = {5, 2.5f}; // 100 × 50: the file is read again
    for (int i = 0; i < 25; ++i)
        r.draw(h->world());
    EXPECT_TRUE(r.textures().holdsPixels(file));
    for (int i = 0; i < 10; ++i)
        r.draw(h->world());
    EXPECT_FALSE(r.textures().holdsPixels(file));
}

// A big copy drawn only under a picture that covers the whole screen shows nothing: it is let
// go while it stays covered, and made again, the same, once the cover goes.
TEST_F(HeldPicturesTest, ACopyCoveredByAFullScreenPictureIsLetGoUntilItShows) {
    auto* back = picture("back", 100, 100, 0xff3366ccu);
    back->size = {4, 4}; // 480 × 480 on a 600 × 600 screen, 120 pixels a unit
    auto* cover = picture("cover", 600, 600, 0xff112233u);
    cover->size = {5, 5}; // the whole screen, pixel for pixel
    std::string why;
    auto d = sdl::Display::offscreen(600, 600, why);
    ASSERT_TRUE(d) << why;
    sdl::Renderer r(d->renderer());
    for (int i = 0; i < 3; ++i)
        r.draw(h->world());
    EXPECT_EQ(r.textures().keptCopyPixels(), 0);
    cover->setEnabled(false);
    r.draw(h->world());
    EXPECT_EQ(r.textures().keptCopyPixels(), 480L * 480);
    // As a renderer that never saw it covered draws it.
    auto other = sdl::Display::offscreen(600, 600, why);
    ASSERT_TRUE(other) << why;
    sdl::Renderer fresh(other->renderer());
    fresh.draw(h->world());
    SDL_Surface* a = r.readPixels();
    SDL_Surface* b = fresh.readPixels();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h), 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

// A picture zooming in frame by frame holds the big copy of this frame only.
TEST_F(HeldPicturesTest, AZoomingPictureHoldsOneBigCopy) {
    auto* s = picture("back", 100, 100, 0xff3366ccu);
    std::string why;
    auto d = sdl::Display::offscreen(600, 600, why);
    ASSERT_TRUE(d) << why;
    sdl::Renderer r(d->renderer());
    for (int i = 0; i < 10; ++i) {
        s->size = {4 + 0.05f * static_cast<float>(i), 4 + 0.05f * static_cast<float>(i)};
        r.draw(h->world());
        long side = std::lround(s->size.x * 120);
        EXPECT_LE(r.textures().keptCopyPixels(), side * side) << "frame " << i;
    }
}
