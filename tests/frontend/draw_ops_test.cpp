#include "engine/sdl/draw_ops.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

// Whatever a copy paints over wholly (an unblended one, or an opaque picture untinted) is left
// out of the replay; the pixels must be those of SDL drawing all of it, and what would show
// anywhere is kept.

namespace {

struct Screen {
    explicit Screen(int w = 64, int h = 40)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          r(SDL_CreateSoftwareRenderer(s)) {}
    SDL_Surface* s;
    SDL_Renderer* r;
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

namespace {
// One frame of a scene: a backdrop, a picture stretched over a part of it, and three squares,
// the first and last of which move with `t`.
constexpr int kW = 320, kH = 200;
void scene(eng::sdl::DrawOps& ops, SDL_Texture* back, SDL_Texture* pic, int t) {
    auto f = [](int v) { return static_cast<float>(v); };
    ops.begin({kW, kH});
    ops.clear({10, 20, 30, 255});
    ops.copy(back, nullptr, {0, 0, kW, kH}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, false);
    ops.copy(pic, nullptr, {250, 150, 20.5f, 17.5f}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255},
             true);
    ops.fill({f(2 + t), 3, 5, 5}, {250, 0, 0, 160}, SDL_BLENDMODE_BLEND);
    ops.fill({100, 60, 80, 80}, {0, 250, 0, 160}, SDL_BLENDMODE_BLEND); // still
    ops.fill({f(300 - t), f(180 - t), 4, 4}, {0, 0, 250, 200}, SDL_BLENDMODE_BLEND);
}

long areaOf(const std::vector<SDL_Rect>& areas) {
    long sum = 0;
    for (const SDL_Rect& a : areas)
        sum += static_cast<long>(a.w) * a.h;
    return sum;
}

bool overlapping(const std::vector<SDL_Rect>& areas) {
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j)
            if (SDL_HasIntersection(&areas[i], &areas[j])) return true;
    return false;
}
} // namespace

// What changed between two frames is redrawn as a few areas around what moved, not one box
// around all of it; the screen then holds what drawing the whole frame gives.
TEST(DrawOps, FarApartChangesAreRedrawnAsSeparateAreasWithTheWholeFramesPixels) {
    struct Case {
        int from, to;
        size_t areas; // expected
    };
    const Case cases[] = {
        {0, 0, 0},  // the same frame
        {0, 1, 2},  // the two squares moved, far apart
        {0, 35, 2}, // the lower one onto the stretched picture: its area holds all of that
    };
    for (const Case& c : cases) {
        Screen parts(kW, kH), whole(kW, kH);
        SDL_Texture* back[2] = {picture(parts.r, kW, kH, true), picture(whole.r, kW, kH, true)};
        SDL_Texture* pic[2] = {picture(parts.r, 7, 5, false), picture(whole.r, 7, 5, false)};
        eng::sdl::DrawOps was, now;
        scene(was, back[0], pic[0], c.from);
        was.replay(parts.r);
        scene(now, back[0], pic[0], c.to);
        std::vector<SDL_Rect> areas;
        ASSERT_TRUE(now.changedAreas(was, areas));
        EXPECT_EQ(areas.size(), c.areas) << c.to;
        EXPECT_FALSE(overlapping(areas));
        now.replay(parts.r, areas);
        SDL_RenderFlush(parts.r);
        eng::sdl::DrawOps all;
        scene(all, back[1], pic[1], c.to);
        all.replay(whole.r);
        SDL_RenderFlush(whole.r);
        EXPECT_TRUE(parts.same(whole)) << c.to;
        if (c.to == 1) {
            EXPECT_LT(areaOf(areas), 2 * 8 * 8); // the squares' neighbourhoods
        }
        if (c.to == 35) {
            SDL_Rect stretched{249, 149, 23, 20}, in;
            bool held = false;
            for (const SDL_Rect& a : areas)
                held = held ||
                       (SDL_IntersectRect(&a, &stretched, &in) && SDL_RectEquals(&in, &stretched));
            EXPECT_TRUE(held);
        }
        for (int i = 0; i < 2; ++i) {
            SDL_DestroyTexture(back[i]);
            SDL_DestroyTexture(pic[i]);
        }
    }
}

// A texture made where a freed one was is another picture, though the pointer is the same. A
// texture made anew has no user data: clearing it stands in for that, as where a freed one's
// memory is handed out again cannot be relied on.
TEST(DrawOps, ATextureMadeWhereAFreedOneWasCountsAsAChange) {
    Screen s;
    SDL_Texture* tex = picture(s.r, 8, 8, true);
    SDL_Texture* other = picture(s.r, 8, 8, true);
    auto frame = [&](eng::sdl::DrawOps& ops) {
        ops.begin({64, 40});
        ops.copy(tex, nullptr, {4, 4, 8, 8}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, false);
        ops.copy(other, nullptr, {40, 4, 8, 8}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, false);
    };
    eng::sdl::DrawOps was, again, now;
    frame(was);
    frame(again);
    std::vector<SDL_Rect> areas;
    ASSERT_TRUE(again.changedAreas(was, areas));
    EXPECT_TRUE(areas.empty());
    EXPECT_NE(eng::sdl::textureIdentity(tex), eng::sdl::textureIdentity(other));
    SDL_SetTextureUserData(tex, nullptr);
    frame(now);
    ASSERT_TRUE(now.changedAreas(was, areas));
    ASSERT_EQ(areas.size(), 1u);
    SDL_Rect copied{4, 4, 8, 8}, in;
    EXPECT_TRUE(SDL_IntersectRect(&areas[0], &copied, &in) && SDL_RectEquals(&in, &copied));
    SDL_DestroyTexture(tex);
    SDL_DestroyTexture(other);
}

// What a copy paints over wholly cannot show, so its changes ask for no redrawing.
TEST(DrawOps, AChangeUnderACopyThatPaintsOverAllIsNoChange) {
    Screen s;
    SDL_Texture* back = picture(s.r, 64, 40, true);
    auto frame = [&](eng::sdl::DrawOps& ops, float x) {
        ops.begin({64, 40});
        ops.clear({0, 0, 0, 255});
        ops.fill({x, 4, 8, 8}, {250, 0, 0, 160}, SDL_BLENDMODE_BLEND);
        ops.copy(back, nullptr, {0, 0, 64, 40}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, false,
                 true);
        ops.fill({20, 20, 8, 8}, {0, 0, 250, 160}, SDL_BLENDMODE_BLEND);
    };
    eng::sdl::DrawOps was, now;
    frame(was, 2);
    frame(now, 30);
    std::vector<SDL_Rect> areas;
    ASSERT_TRUE(now.changedAreas(was, areas));
    EXPECT_TRUE(areas.empty());
    SDL_DestroyTexture(back);
}

// A fill of one opaque colour over all of the screen paints it over as a copy does: what is
// under it changes nothing shown, and the screen holds SDL's pixels for the whole frame.
TEST(DrawOps, AnOpaqueFillOverTheWholeScreenPaintsItOver) {
    struct Case {
        SDL_FRect dst;
        SDL_BlendMode blend;
        Uint8 alpha;
        bool paintsOver;
    };
    const Case cases[] = {
        {{0, 0, 64, 40}, SDL_BLENDMODE_BLEND, 255, true},
        {{-4, -2, 70, 45}, SDL_BLENDMODE_BLEND, 255, true},
        {{0, 0, 64, 40}, SDL_BLENDMODE_NONE, 90, true},    // set, not blended
        {{0, 0, 64, 40}, SDL_BLENDMODE_BLEND, 254, false}, // a trace of what is under
        {{0, 0, 64, 39}, SDL_BLENDMODE_BLEND, 255, false}, // a row short
        {{0, 0, 64, 40}, SDL_BLENDMODE_ADD, 255, false},
    };
    for (const Case& c : cases) {
        Screen ours, sdl;
        SDL_Texture* mine = picture(ours.r, 64, 40, false);
        SDL_Texture* theirs = picture(sdl.r, 64, 40, false);
        auto frame = [&](eng::sdl::DrawOps& ops, float x) {
            ops.begin({64, 40});
            ops.clear({200, 30, 60, 255});
            ops.copy(mine, nullptr, {x, 0, 64, 40}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255},
                     false);
            ops.fill(c.dst, {40, 50, 200, c.alpha}, c.blend);
            ops.fill({20, 5, 10, 10}, {0, 250, 0, 100}, SDL_BLENDMODE_BLEND);
        };
        eng::sdl::DrawOps was, now;
        frame(was, 0);
        frame(now, 3);
        now.replay(ours.r);
        SDL_RenderFlush(ours.r);

        SDL_SetRenderDrawColor(sdl.r, 200, 30, 60, 255);
        SDL_RenderClear(sdl.r);
        SDL_FRect at{3, 0, 64, 40};
        SDL_SetTextureBlendMode(theirs, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(sdl.r, theirs, nullptr, &at);
        SDL_SetRenderDrawBlendMode(sdl.r, c.blend);
        SDL_SetRenderDrawColor(sdl.r, 40, 50, 200, c.alpha);
        SDL_RenderFillRectF(sdl.r, &c.dst);
        SDL_FRect over{20, 5, 10, 10};
        SDL_SetRenderDrawBlendMode(sdl.r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.r, 0, 250, 0, 100);
        SDL_RenderFillRectF(sdl.r, &over);
        SDL_RenderFlush(sdl.r);
        EXPECT_TRUE(ours.same(sdl)) << "blend " << c.blend << " alpha " << int(c.alpha);

        std::vector<SDL_Rect> areas;
        ASSERT_TRUE(now.changedAreas(was, areas));
        EXPECT_EQ(areas.empty(), c.paintsOver) << "blend " << c.blend << " alpha " << int(c.alpha);
        SDL_DestroyTexture(mine);
        SDL_DestroyTexture(theirs);
    }
}
