/*
 * Runs equal triangle lists through SDL_RenderGeometry and drawGeometry and compares the surfaces.
 * Surfaces::draw draws SDL's twin first, then tries the direct path, and hands a refused list to a
 * second SDL renderer on `ours`, so both surfaces stay in step whatever the answer. Several draws
 * can therefore pile up on one pair before same() is asked. Since a refusal also ends in equal
 * pixels, the tests check the returned flag separately.
 */
#include "engine/sdl/soft_geometry.h"
#include "twin_surfaces.h"
#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

// Triangles drawn straight onto a surface must give the very pixels SDL's software renderer
// gives for the same SDL_RenderGeometry call: each case is drawn both ways onto equal
// backgrounds and compared byte for byte.

namespace {

// Owns everything but `texels`, which is borrowed: the destructor leaves it alone, and it must
// stay alive for as long as draw() is called.
struct Surfaces {
    SDL_Surface* ours = nullptr;
    SDL_Surface* sdl = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* fallback = nullptr; // draws onto `ours` what it leaves to SDL
    SDL_Texture* fallbackTexture = nullptr;
    SDL_Surface* texels = nullptr;

    Surfaces(Uint32 format, int w, int h, SDL_Surface* src) : texels(src) {
        ours = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        sdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        twin::fillWithSameNoise(ours, sdl, 7);
        renderer = SDL_CreateSoftwareRenderer(sdl);
        // A texture works only with the renderer that made it, so the same source is uploaded once
        // for each of the two renderers.
        texture = SDL_CreateTextureFromSurface(renderer, src);
        fallback = SDL_CreateSoftwareRenderer(ours);
        fallbackTexture = SDL_CreateTextureFromSurface(fallback, src);
    }
    ~Surfaces() {
        // Each texture is freed before its renderer, which would otherwise free it first and leave
        // a dead pointer; the surfaces outlast the renderers drawing into them.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyTexture(fallbackTexture);
        SDL_DestroyRenderer(fallback);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdl);
    }
    // True when drawn directly; either way both surfaces have had it drawn.
    bool draw(SDL_BlendMode blend, const std::vector<SDL_Vertex>& v, const std::vector<int>& index,
              const SDL_Rect* clip) {
        // Both renderers go through the same calls, so the twin and the fallback can't differ in
        // blend mode, clip or vertices. Blend mode and clip persist in SDL, hence they are set
        // again for each draw.
        auto geometry = [&](SDL_Renderer* r, SDL_Texture* t) {
            SDL_SetTextureBlendMode(t, blend);
            SDL_RenderSetClipRect(r, clip);
            SDL_RenderGeometry(r, t, v.data(), static_cast<int>(v.size()), index.data(),
                               static_cast<int>(index.size()));
            // The flush matters for `ours` too: a fallback draw still in the queue would land
            // after a later direct draw and be blended in the wrong order.
            SDL_RenderFlush(r);
        };
        geometry(renderer, texture);
        bool direct =
            eng::sdl::drawGeometry(ours, clip, texels, blend, v.data(), static_cast<int>(v.size()),
                                   index.data(), static_cast<int>(index.size()));
        if (!direct) geometry(fallback, fallbackTexture);
        return direct;
    }
    bool same() const { return twin::samePixels(ours, sdl); }
};

// Soft-edged noise: opaque, clear and partly clear texels.
SDL_Surface* texture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(11);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Distance from the centre is measured in half widths. Up to 0.6 a texel is opaque,
            // then alpha falls evenly to 0 at 1: a distance of 0.8 gives about 127. Columns 3, 10,
            // 17 and so on take a random alpha at whatever distance.
            float d = std::hypot(x - w / 2.0f, y - h / 2.0f) / (w / 2.0f);
            Uint32 a = d < 0.6f ? 255 : d < 1 ? static_cast<Uint32>((1 - d) / 0.4f * 255) : 0;
            if (x % 7 == 3) a = static_cast<Uint32>(rng()) & 0xff;
            row[x] = a << 24 | (static_cast<Uint32>(rng()) & 0xffffff);
        }
    }
    return s;
}

// A quad turned about its centre, as a turned sprite is drawn.
std::vector<SDL_Vertex> quad(float cx, float cy, float w, float h, float degrees, SDL_Color c,
                             bool flip = false) {
    // (ax, ay) is half the width along the turned x axis and (bx, by) half the height along the
    // turned y axis. As y grows downwards, the minus in ay makes positive degrees turn
    // anticlockwise on screen: at 90 the right end points up. Corners run from top left to top
    // right, bottom right and bottom left of the unturned quad.
    float a = degrees * 3.14159265f / 180, co = std::cos(a), si = std::sin(a);
    float ax = co * w / 2, ay = -si * w / 2, bx = si * h / 2, by = co * h / 2;
    float u0 = flip ? 1.0f : 0.0f, u1 = 1 - u0;
    return {{{cx - ax - bx, cy - ay - by}, c, {u0, 0}},
            {{cx + ax - bx, cy + ay - by}, c, {u1, 0}},
            {{cx + ax + bx, cy + ay + by}, c, {u1, 1}},
            {{cx - ax + bx, cy - ay + by}, c, {u0, 1}}};
}

// The two triangles share the edge from corner 0 to corner 2. With a see-through tint, a pixel on
// it that is drawn twice or left out shows in the comparison.
const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

} // namespace

TEST(SoftGeometry, TurnedQuadsMatchSdlInEveryBlendTintAndClip) {
    SDL_Surface* tex = texture(64, 48);
    struct Case {
        SDL_BlendMode blend;
        SDL_Color tint;
    };
    const Case cases[] = {
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}}, {SDL_BLENDMODE_BLEND, {200, 120, 40, 255}},
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 90}},  {SDL_BLENDMODE_BLEND, {30, 250, 128, 0}},
        {SDL_BLENDMODE_ADD, {255, 255, 255, 255}},   {SDL_BLENDMODE_ADD, {90, 180, 255, 140}},
        {SDL_BLENDMODE_NONE, {255, 255, 255, 255}},  {SDL_BLENDMODE_NONE, {100, 200, 50, 77}},
    };
    // The first entry is never used, as k = 0 passes no clip. The third reaches past the surface
    // on several sides, and the last has no width but is passed on as a real clip, not as null.
    const SDL_Rect clips[] = {{0, 0, 0, 0}, {20, 15, 70, 50}, {-10, -10, 60, 300}, {50, 40, 0, 9}};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            for (int k = 0; k < 4; ++k) {
                Surfaces s(format, 160, 120, tex);
                const SDL_Rect* clip = k == 0 ? nullptr : &clips[k];
                // The seed depends on clip and blend mode alone, so cases that differ in tint or
                // pixel format start from the same random sequence.
                std::mt19937 rng(static_cast<unsigned>(k * 31 + c.blend));
                std::uniform_real_distribution<float> at(-40, 200), size(1, 150), turn(-360, 360);
                int direct = 0;
                for (int i = 0; i < 40; ++i) {
                    // Every third quad gets a height of its own; the others keep a ratio of 0.7 to
                    // the width. Centres range from -40 to 200 on a 160 × 120 surface, so many
                    // quads cross an edge or miss it.
                    float w = size(rng), h = i % 3 ? w * 0.7f : size(rng);
                    direct +=
                        s.draw(c.blend, quad(at(rng), at(rng), w, h, turn(rng), c.tint, i % 2),
                               kQuad, clip);
                }
                EXPECT_TRUE(s.same()) << "format " << SDL_GetPixelFormatName(format) << " blend "
                                      << c.blend << " clip " << k;
                // Without this count the test would also pass if all forty quads had been left to
                // SDL. A few refusals are allowed.
                EXPECT_GT(direct, 30);
            }
        }
    }
    SDL_FreeSurface(tex);
}

// A trail: a strip whose colour and alpha change along it, and a fan, as a radial fill draws.
TEST(SoftGeometry, StripsAndFansWithColoursAlongThemMatchSdl) {
    SDL_Surface* tex = texture(4, 32);
    Surfaces s(SDL_PIXELFORMAT_ARGB8888, 200, 140, tex);
    std::vector<SDL_Vertex> strip;
    std::vector<int> index;
    // The Uint8 casts stay in range: over 30 steps alpha falls from 255 to 23 and green rises from
    // 100 to 245.
    for (int i = 0; i < 30; ++i) {
        float x = 10 + i * 6.0f, y = 70 + 40 * std::sin(i * 0.4f), u = i / 29.0f;
        auto a = static_cast<Uint8>(255 - i * 8);
        SDL_Color c{255, static_cast<Uint8>(100 + i * 5), 60, a};
        strip.push_back({{x, y - 9}, c, {u, 0}});
        strip.push_back({{x + 2, y + 9}, c, {u, 1}});
        if (i > 0) {
            // Each step adds two vertices, upper then lower, and joins them to the pair before.
            // For i = 1, k is 2 and the triangles are 0, 1, 2 and 1, 3, 2, which share the edge
            // from 1 to 2.
            int k = 2 * i;
            index.insert(index.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    EXPECT_TRUE(s.draw(SDL_BLENDMODE_BLEND, strip, index, nullptr));
    EXPECT_TRUE(s.draw(SDL_BLENDMODE_ADD, strip, index, nullptr));
    std::vector<SDL_Vertex> fan{{{100, 70}, {255, 255, 255, 200}, {0.5f, 0.5f}}};
    std::vector<int> fanIndex;
    // Thirteen rim points span 5.4 radians, so the fan stays open. Vertex 0 is the centre, which
    // puts rim point i at index i + 1; for i = 1 the triangle is 0, 1, 2. Texture coordinates run
    // on a circle of radius 0.5 and so stay within 0 to 1.
    for (int i = 0; i <= 12; ++i) {
        float a = i * 0.45f;
        fan.push_back({{100 + 60 * std::cos(a), 70 - 50 * std::sin(a)},
                       {255, 255, 255, 200},
                       {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)}});
        if (i > 0) fanIndex.insert(fanIndex.end(), {0, i, i + 1});
    }
    EXPECT_TRUE(s.draw(SDL_BLENDMODE_BLEND, fan, fanIndex, nullptr));
    EXPECT_TRUE(s.same());
    SDL_FreeSurface(tex);
}

// What SDL does another way is left to it: upright rectangles (copied, not rasterised), texture
// coordinates out of range, other formats and blend modes.
TEST(SoftGeometry, LeavesToSdlWhatItDrawsAnotherWay) {
    SDL_Surface* tex = texture(16, 16);
    Surfaces s(SDL_PIXELFORMAT_ARGB8888, 64, 64, tex);
    SDL_Color white{255, 255, 255, 255};
    EXPECT_FALSE(s.draw(SDL_BLENDMODE_BLEND, quad(30, 30, 20, 10, 0, white), kQuad, nullptr));
    EXPECT_FALSE(s.draw(SDL_BLENDMODE_BLEND, quad(30, 30, 20, 10, 0, white, true), kQuad, nullptr));
    // Turned by 30 degrees so that the quad isn't refused for being upright; the coordinate of 1.5
    // is then the one thing out of order.
    auto outside = quad(30, 30, 20, 10, 30, white);
    outside[2].tex_coord.x = 1.5f;
    EXPECT_FALSE(s.draw(SDL_BLENDMODE_BLEND, outside, kQuad, nullptr));
    EXPECT_FALSE(s.draw(SDL_BLENDMODE_MOD, quad(30, 30, 20, 10, 30, white), kQuad, nullptr));
    // The four refused draws went through the fallback renderer, so `ours` must still equal SDL's
    // surface.
    EXPECT_TRUE(s.same());

    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    auto v = quad(30, 30, 20, 10, 30, white);
    // Called directly because Surfaces::draw would pass its own ARGB8888 texels; here the texels
    // have red and blue the other way round.
    EXPECT_FALSE(eng::sdl::drawGeometry(s.ours, nullptr, wide, SDL_BLENDMODE_BLEND, v.data(), 4,
                                        kQuad.data(), 6));
    SDL_FreeSurface(wide);
    SDL_FreeSurface(tex);
}
