#include "engine/sdl/draw_ops.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

// Whatever a copy paints over wholly (an unblended one, or an opaque picture untinted) is left
// out of the replay; the pixels must be those of SDL drawing all of it, and what would show
// anywhere is kept.

namespace {

struct Screen {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ~Screen() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
    Uint32 at(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                               y * s->pitch)[x];
    }
    bool same(const Screen& o) const {
        return std::memcmp(s->pixels, o.s->pixels, static_cast<size_t>(s->pitch) * s->h) == 0;
    }
};

// Noise, half see-through or opaque.
SDL_Texture* picture(SDL_Renderer* r, int w, int h, bool opaque) {
    SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(p->pixels) + y * p->pitch)[x] =
                (opaque ? 0xff000000u : 0x80000000u) |
                static_cast<Uint32>(x * 7919 + y * 104729) % 0xffffffu;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, p);
    SDL_FreeSurface(p);
    return t;
}

} // namespace

TEST(DrawOps, WhatACopyPaintsOverWhollyIsLeftOutAndTheFrameIsTheSame) {
    struct Case {
        SDL_FRect dst;
        SDL_BlendMode blend;
        bool opaque;
        Uint8 alpha;
        bool underShows; // the clear's colour is left to see at the right edge
    };
    const Case cases[] = {
        {{-5, -3, 70, 48}, SDL_BLENDMODE_NONE, false, 255, false},  // over the whole screen
        {{0, 0, 64, 40}, SDL_BLENDMODE_NONE, false, 255, false},    // exactly
        {{0, 0, 63, 40}, SDL_BLENDMODE_NONE, false, 255, true},     // a column short
        {{-5, -3, 70, 48}, SDL_BLENDMODE_BLEND, false, 255, false}, // what is under shows
        {{-5, -3, 70, 48}, SDL_BLENDMODE_BLEND, true, 255, false},  // opaque: it does not
        {{-5, -3, 70, 48}, SDL_BLENDMODE_BLEND, true, 200, false},  // faded: it does
    };
    for (const Case& c : cases) {
        Screen ours, sdl;
        int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
        SDL_Texture* mine = picture(ours.r, w, h, c.opaque);
        SDL_Texture* theirs = picture(sdl.r, w, h, c.opaque);
        for (Screen* s : {&ours, &sdl}) { // what was there before
            SDL_SetRenderDrawColor(s->r, 9, 9, 9, 255);
            SDL_RenderClear(s->r);
        }
        SDL_Color tint{255, 255, 255, c.alpha};
        SDL_FRect under{10, 10, 30, 20}, over{20, 5, 10, 10};
        eng::sdl::DrawOps ops;
        ops.begin({64, 40});
        ops.clear({200, 30, 60, 255});
        ops.fill(under, {0, 200, 0, 128}, SDL_BLENDMODE_BLEND);
        ops.copy(mine, nullptr, c.dst, c.blend, tint, false, c.opaque);
        ops.fill(over, {0, 0, 250, 100}, SDL_BLENDMODE_BLEND);
        ops.replay(ours.r);
        SDL_RenderFlush(ours.r);

        SDL_SetRenderDrawColor(sdl.r, 200, 30, 60, 255);
        SDL_RenderClear(sdl.r);
        SDL_SetRenderDrawBlendMode(sdl.r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.r, 0, 200, 0, 128);
        SDL_RenderFillRectF(sdl.r, &under);
        SDL_SetTextureBlendMode(theirs, c.blend);
        SDL_SetTextureAlphaMod(theirs, c.alpha);
        SDL_RenderCopyF(sdl.r, theirs, nullptr, &c.dst);
        SDL_SetRenderDrawColor(sdl.r, 0, 0, 250, 100);
        SDL_RenderFillRectF(sdl.r, &over);
        SDL_RenderFlush(sdl.r);
        EXPECT_TRUE(ours.same(sdl)) << c.dst.w << " blend " << c.blend << " opaque " << c.opaque
                                    << " alpha " << int(c.alpha);
        EXPECT_EQ(ours.at(63, 20) == 0xffc81e3cu, c.underShows);
        SDL_DestroyTexture(mine);
        SDL_DestroyTexture(theirs);
    }
}
