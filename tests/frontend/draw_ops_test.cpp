#include "engine/sdl/draw_ops.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

// A clear that the next copy paints over wholly is left out of the replay; the pixels must be
// those of SDL doing both, and a clear that would show anywhere is kept.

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

// Half see-through noise, so that what is under a copy would show through a blend.
SDL_Texture* picture(SDL_Renderer* r, int w, int h) {
    SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(p->pixels) + y * p->pitch)[x] =
                0x80000000u | static_cast<Uint32>(x * 7919 + y * 104729) % 0xffffffu;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, p);
    SDL_FreeSurface(p);
    return t;
}

} // namespace

TEST(DrawOps, AClearPaintedOverWhollyIsLeftOutAndTheFrameIsTheSame) {
    struct Case {
        SDL_FRect dst;
        SDL_BlendMode blend;
        bool clearShows; // somewhere the clear's colour is left to see
    };
    const Case cases[] = {
        {{-5, -3, 70, 48}, SDL_BLENDMODE_NONE, false},  // over the whole screen
        {{0, 0, 64, 40}, SDL_BLENDMODE_NONE, false},    // exactly
        {{0, 0, 63, 40}, SDL_BLENDMODE_NONE, true},     // a column short
        {{-5, -3, 70, 48}, SDL_BLENDMODE_BLEND, false}, // blended: the clear shows through
    };
    for (const Case& c : cases) {
        Screen ours, sdl;
        SDL_Texture* mine = picture(ours.r, static_cast<int>(c.dst.w), static_cast<int>(c.dst.h));
        SDL_Texture* theirs = picture(sdl.r, static_cast<int>(c.dst.w), static_cast<int>(c.dst.h));
        for (Screen* s : {&ours, &sdl}) { // what was there before
            SDL_SetRenderDrawColor(s->r, 9, 9, 9, 255);
            SDL_RenderClear(s->r);
        }
        eng::sdl::DrawOps ops;
        ops.begin({64, 40});
        ops.clear({200, 30, 60, 255});
        ops.copy(mine, nullptr, c.dst, c.blend, {255, 255, 255, 255}, false);
        ops.replay(ours.r);
        SDL_RenderFlush(ours.r);

        SDL_SetRenderDrawColor(sdl.r, 200, 30, 60, 255);
        SDL_RenderClear(sdl.r);
        SDL_SetTextureBlendMode(theirs, c.blend);
        SDL_RenderCopyF(sdl.r, theirs, nullptr, &c.dst);
        SDL_RenderFlush(sdl.r);
        EXPECT_TRUE(ours.same(sdl)) << c.dst.w << " blend " << c.blend;
        EXPECT_EQ(ours.at(63, 20) == 0xffc81e3cu, c.clearShows && c.blend == SDL_BLENDMODE_NONE);
        SDL_DestroyTexture(mine);
        SDL_DestroyTexture(theirs);
    }
}
