/*
 * Pits drawTintedCopy and drawBlendedFill against SDL on a pair of surfaces that start out equal.
 * `Surfaces` owns both targets and a texture for either side; its draw() runs SDL first and the
 * direct path second, and same() then compares the results. The two table tests build a new pair
 * for each case and pixel format, so a mismatch in one case can't spoil the next. The test in
 * between passes input that drawTintedCopy has to refuse, and there the false return is all that
 * is checked.
 */
#include "engine/sdl/soft_copy.h"
#include "twin_surfaces.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

// A tinted copy drawn straight onto a surface must give the very pixels SDL's software renderer
// gives for the same SDL_RenderCopy: each case is drawn both ways onto equal backgrounds and
// compared byte for byte.

namespace {

// Owns the surfaces, renderers and textures it makes, while the source surface stays with the
// caller. Its pixels are copied on construction, so the caller may free the source while this
// object is still alive.
struct Surfaces {
    SDL_Surface* ours = nullptr;
    SDL_Surface* sdl = nullptr;
    SDL_Renderer* oursRenderer = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* streaming = nullptr; // ours: its pixels are read in place
    SDL_Texture* texture = nullptr;

    // The source must have four bytes a pixel in ARGB8888 order, as noise() makes it, because its
    // rows go into the streaming texture byte for byte.
    Surfaces(Uint32 format, int w, int h, const SDL_Surface* src) {
        ours = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        sdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        // Noise under the drawing makes blending depend on the place, and a pixel that just one
        // side touches shows up as a difference.
        twin::fillWithSameNoise(ours, sdl, 3);
        oursRenderer = SDL_CreateSoftwareRenderer(ours);
        renderer = SDL_CreateSoftwareRenderer(sdl);
        texture = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(src));
        streaming = SDL_CreateTexture(oursRenderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, src->w, src->h);
        void* px = nullptr;
        int pitch = 0;
        SDL_LockTexture(streaming, nullptr, &px, &pitch);
        // Copied row by row because the two pitches need not agree: a row 41 pixels wide carries
        // 164 bytes, and either side may pad beyond that.
        for (int y = 0; y < src->h; ++y)
            std::memcpy(static_cast<Uint8*>(px) + y * pitch,
                        static_cast<const Uint8*>(src->pixels) + y * src->pitch,
                        static_cast<size_t>(src->w) * 4);
        SDL_UnlockTexture(streaming);
    }
    ~Surfaces() {
        // Textures go before their renderers, since destroying a renderer also frees its textures
        // and a later SDL_DestroyTexture would get a dead pointer. The surfaces go last because
        // the software renderers draw into them.
        SDL_DestroyTexture(texture);
        SDL_DestroyTexture(streaming);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyRenderer(oursRenderer);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdl);
    }
    // Returns whether the direct path took the job. SDL's side is drawn either way, so same()
    // means something only after a true result. A null `src` stands for the whole texture and a
    // null `clip` for no clipping.
    bool draw(const SDL_Rect* src, const SDL_FRect& at, SDL_Color tint, const SDL_Rect* clip) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderSetClipRect(renderer, clip);
        SDL_RenderCopyF(renderer, texture, src, &at);
        // SDL may queue render commands; without the flush the surface could still lack the copy
        // when its bytes are compared.
        SDL_RenderFlush(renderer);
        return eng::sdl::drawTintedCopy(ours, clip, streaming, src, at, tint);
    }
    bool same() const { return twin::samePixels(ours, sdl); }
};

// Noise with opaque, clear and partly clear pixels.
SDL_Surface* noise(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(17);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 v = static_cast<Uint32>(rng());
            // The test for 3 comes first, so column 15 is opaque although 5 divides it too.
            // Columns 5 and 10 are clear but keep their random colour, and columns such as 1 and 2
            // keep a random alpha.
            row[x] = x % 3 == 0 ? v | 0xff000000u : x % 5 == 0 ? v & 0xffffffu : v;
        }
    }
    return s;
}

} // namespace

TEST(SoftCopy, TintedCopiesMatchSdlInEveryPlaceTintAndClip) {
    struct Case {
        SDL_Rect src; // empty: all of the texture
        SDL_FRect at;
        SDL_Color tint;
        SDL_Rect clip; // empty: none
    };
    const SDL_Rect all{};
    // Sizes equal the source size, so nothing is scaled. At {-13, -5} a part of 28 × 18 pixels
    // stays on the 64 × 48 surface, and at {50, 40} one of 14 × 8. The last clip starts at x = 70,
    // beyond the right edge.
    const Case cases[] = {
        {all, {10, 7, 41, 23}, {255, 255, 255, 199}, {}},  // a fade
        {all, {10, 7, 41, 23}, {255, 255, 255, 0}, {}},    // faded out
        {all, {10, 7, 41, 23}, {255, 255, 255, 1}, {}},    //
        {all, {10, 7, 41, 23}, {200, 90, 30, 255}, {}},    // coloured
        {all, {10, 7, 41, 23}, {244, 238, 220, 140}, {}},  // both
        {all, {-13, -5, 41, 23}, {255, 255, 255, 77}, {}}, // off the top left
        {all, {50, 40, 41, 23}, {255, 255, 255, 77}, {}},  // off the bottom right
        {{5, 3, 20, 11}, {30, 20, 20, 11}, {9, 255, 255, 128}, {}},
        {all, {10, 7, 41, 23}, {255, 255, 255, 99}, {20, 10, 13, 9}},
        {all, {10, 7, 41, 23}, {255, 255, 255, 99}, {70, 0, 5, 5}}, // clipped away
    };
    SDL_Surface* src = noise(41, 23);
    // The comparison covers all four bytes of a pixel, so what is written to the alpha byte, or to
    // the unused byte of RGB888, has to agree as well.
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            Surfaces s(format, 64, 48, src);
            bool drawn = s.draw(c.src.w > 0 ? &c.src : nullptr, c.at, c.tint,
                                c.clip.w > 0 ? &c.clip : nullptr);
            // Copies that leave no mark, such as alpha 0 or a clip off the surface, must also
            // count as drawn.
            EXPECT_TRUE(drawn);
            EXPECT_TRUE(s.same()) << SDL_GetPixelFormatName(format) << " at " << c.at.x << ","
                                  << c.at.y << " tint " << int(c.tint.r) << "," << int(c.tint.g)
                                  << "," << int(c.tint.b) << "," << int(c.tint.a);
        }
    }
    SDL_FreeSurface(src);
}

// Each call departs in one respect from a copy that would qualify: faded, whole pixels, unscaled,
// a streaming source and a matching target format. A refusal can thus be put down to that one
// respect.
TEST(SoftCopy, LeavesToSdlWhatItDrawsAnotherWay) {
    SDL_Surface* src = noise(16, 16);
    Surfaces s(SDL_PIXELFORMAT_ARGB8888, 32, 32, src);
    const SDL_Color faded{255, 255, 255, 128};
    EXPECT_FALSE(eng::sdl::drawTintedCopy(s.ours, nullptr, s.streaming, nullptr, {2, 2, 16, 16},
                                          {255, 255, 255, 255})); // untinted: SDL is quick
    EXPECT_FALSE(eng::sdl::drawTintedCopy(s.ours, nullptr, s.streaming, nullptr, {2.5f, 2, 16, 16},
                                          faded)); // off whole pixels
    EXPECT_FALSE(eng::sdl::drawTintedCopy(s.ours, nullptr, s.streaming, nullptr, {2, 2, 20, 16},
                                          faded)); // stretched
    SDL_Rect beyond{8, 8, 12, 12};                 // SDL keeps the 8 × 8 within, stretched
    EXPECT_FALSE(
        eng::sdl::drawTintedCopy(s.ours, nullptr, s.streaming, &beyond, {2, 2, 12, 12}, faded));
    // SDL_CreateTextureFromSurface makes a static texture, which can't be locked to get at its
    // pixels.
    SDL_Texture* fixed = SDL_CreateTextureFromSurface(s.oursRenderer, src);
    EXPECT_FALSE(eng::sdl::drawTintedCopy(s.ours, nullptr, fixed, nullptr, {2, 2, 16, 16}, faded));
    SDL_DestroyTexture(fixed);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(
        eng::sdl::drawTintedCopy(other, nullptr, s.streaming, nullptr, {2, 2, 16, 16}, faded));
    SDL_FreeSurface(other);
    SDL_FreeSurface(src);
}

TEST(SoftCopy, BlendedFillsMatchSdlInEveryPlaceColourAndClip) {
    struct Case {
        SDL_FRect at;
        SDL_Color c;
        SDL_Rect clip; // empty: none
    };
    // Fractions are dropped, not rounded: {2.7, 3.5, 17.9, 0.4} covers x = 2 to 18 on row 3, and a
    // left edge of -6.5 becomes -6, which leaves 24 of the 30 columns visible.
    const Case cases[] = {
        {{0, 0, 64, 48}, {5, 6, 20, 153}, {}}, // a veil over all of it
        {{3, 4, 20, 9}, {250, 0, 0, 1}, {}},
        {{3, 4, 20, 9}, {0, 250, 40, 254}, {}},
        {{3, 4, 20, 9}, {90, 90, 90, 0}, {}},
        {{2.7f, 3.5f, 17.9f, 0.4f}, {200, 100, 50, 128}, {}}, // cut towards zero, a pixel high
        {{-6.5f, -2, 30, 30}, {200, 100, 50, 128}, {}},
        {{40, 30, 50, 50}, {200, 100, 50, 128}, {}}, // off the bottom right
        {{0, 0, 64, 48}, {10, 200, 30, 77}, {12, 7, 30, 11}},
        {{0, 0, 64, 48}, {10, 200, 30, 77}, {70, 50, 3, 3}}, // clipped away
    };
    // Fills use no texture; this small source is here because the constructor of `Surfaces` needs
    // one.
    SDL_Surface* src = noise(4, 4);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            Surfaces s(format, 64, 48, src);
            const SDL_Rect* clip = c.clip.w > 0 ? &c.clip : nullptr;
            // A fill takes its blend mode and colour from the renderer, not from a texture, so
            // SDL's side is set up here instead of through Surfaces::draw.
            SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(s.renderer, c.c.r, c.c.g, c.c.b, c.c.a);
            SDL_RenderSetClipRect(s.renderer, clip);
            SDL_RenderFillRectF(s.renderer, &c.at);
            SDL_RenderFlush(s.renderer);
            EXPECT_TRUE(eng::sdl::drawBlendedFill(s.ours, clip, c.at, c.c));
            EXPECT_TRUE(s.same()) << SDL_GetPixelFormatName(format) << " at " << c.at.x << ","
                                  << c.at.y << " alpha " << int(c.c.a);
        }
    }
    SDL_FreeSurface(src);
}
