/*
 * Blends tinted texture copies and see-through fills into a surface's own memory with integer
 * sums. Both entry points first turn down what they can't match, then cut the rectangle to the
 * surface and clip, and hand it row by row to blendRow or fillRow. Those take two pixels at a time
 * where SSE2 is there and leave the rest to a plain loop, so vector and scalar sums must stay
 * equal bit for bit. A true result also covers a rectangle cut away to nothing.
 */
#include "engine/sdl/soft_copy.h"
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {

namespace {
// Exactly x / 255, rounded down, for x up to 255 × 255.
Uint32 over255(Uint32 x) {
    // Adding x >> 8 makes up for shifting by 256 instead of dividing by 255: 254 gives 255 >> 8 =
    // 0, 255 gives 256 >> 8 = 1. The largest sum, 65280 for 65025, still fits the 16-bit lanes of
    // the vector twin.
    return (x + 1 + (x >> 8)) >> 8;
}

// SDL's blended, modulated pixel: the source tinted, then weighed by its own alpha, then laid
// over what is there, each step divided by 255 and rounded down.
Uint32 blended(Uint32 s, Uint32 d, const Uint32 mod[4], bool keepAlpha) {
    // Channels run from the low byte up as blue, green, red, alpha, and mod must follow that
    // order. An opaque 200 under a tint alpha of 128 gives a = 128 and own = 100; over a 50 it
    // adds 24, making 124.
    Uint32 sc[4], out = 0;
    for (int c = 0; c < 4; ++c)
        sc[c] = over255((s >> (8 * c) & 0xff) * mod[c]);
    Uint32 a = sc[3];
    for (int c = 0; c < 4; ++c) {
        // Alpha is not weighed by itself. Own is at most a and the rest at most 255 - a, so the
        // sum can't carry into the next channel.
        Uint32 own = c == 3 ? a : over255(sc[c] * a);
        out |= (own + over255((255 - a) * (d >> (8 * c) & 0xff))) << (8 * c);
    }
    return keepAlpha ? out : out & 0x00ffffffu;
}

#if defined(__SSE2__)
__m128i over255(__m128i x) {
    __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels at once, the same sums in 16-bit lanes.
__m128i blended(__m128i s, __m128i d, __m128i mod, __m128i keep) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    __m128i sc = over255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod));
    // Each pixel's alpha in its colour lanes, and 255 in its alpha lane.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sc, 0xff), 0xff);
    // Multiplying the alpha lane by 255 and dividing it again leaves it unchanged, which matches
    // the scalar case c == 3 without a separate path.
    __m128i weight = _mm_or_si128(_mm_and_si128(a, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                                  _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    __m128i own = over255(_mm_mullo_epi16(sc, weight));
    __m128i under = over255(_mm_mullo_epi16(_mm_sub_epi16(full, a), _mm_unpacklo_epi8(d, zero)));
    __m128i out = _mm_packus_epi16(_mm_add_epi16(own, under), zero);
    return _mm_and_si128(out, keep);
}
#endif

void blendRow(const Uint32* s, Uint32* d, int n, const Uint32 mod[4], bool keepAlpha) {
    int x = 0;
#if defined(__SSE2__)
    __m128i m = _mm_set_epi16(static_cast<short>(mod[3]), static_cast<short>(mod[2]),
                              static_cast<short>(mod[1]), static_cast<short>(mod[0]),
                              static_cast<short>(mod[3]), static_cast<short>(mod[2]),
                              static_cast<short>(mod[1]), static_cast<short>(mod[0]));
    __m128i keep = _mm_set1_epi32(keepAlpha ? -1 : 0x00ffffff);
    // A row of 5 goes as pairs at 0 and 2, leaving pixel 4 to the plain loop. These 8-byte loads
    // and stores need no alignment.
    for (; x + 1 < n; x += 2) {
        __m128i sp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + x));
        __m128i dp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + x));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + x), blended(sp, dp, m, keep));
    }
#endif
    for (; x < n; ++x)
        d[x] = blended(s[x], d[x], mod, keepAlpha);
}

// What is there, weighed by what the colour leaves of it, under the colour weighed by its
// alpha: SDL's blended fill, each product divided by 255 and rounded down.
void fillRow(Uint32* d, int n, const Uint32 own[4], Uint32 left, bool keepAlpha) {
    // Needs own weighed by alpha already and left equal to 255 minus that alpha; otherwise the
    // plain loop could spill into the next channel where the vector one clamps.
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i add = _mm_set_epi16(static_cast<short>(own[3]), static_cast<short>(own[2]),
                                static_cast<short>(own[1]), static_cast<short>(own[0]),
                                static_cast<short>(own[3]), static_cast<short>(own[2]),
                                static_cast<short>(own[1]), static_cast<short>(own[0]));
    __m128i weight = _mm_set1_epi16(static_cast<short>(left));
    __m128i keep = _mm_set1_epi32(keepAlpha ? -1 : 0x00ffffff);
    for (; x + 1 < n; x += 2) {
        __m128i q =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + x)), zero);
        __m128i out = _mm_add_epi16(over255(_mm_mullo_epi16(q, weight)), add);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + x),
                         _mm_and_si128(_mm_packus_epi16(out, zero), keep));
    }
#endif
    for (; x < n; ++x) {
        Uint32 out = 0;
        for (int c = 0; c < 4; ++c)
            out |= (over255(left * (d[x] >> (8 * c) & 0xff)) + own[c]) << (8 * c);
        d[x] = keepAlpha ? out : out & 0x00ffffffu;
    }
}

// True for whole numbers that fit an int; NaN fails the first test, infinity the second.
bool whole(float v) {
    return v == std::floor(v) && std::abs(v) < 1e7f;
}
} // namespace

bool drawTintedCopy(SDL_Surface* dst, const SDL_Rect* clip, SDL_Texture* tex, const SDL_Rect* src,
                    const SDL_FRect& at, SDL_Color tint) {
    if (!dst || !tex || (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255))
        return false;
    Uint32 dstFormat = dst->format->format;
    bool keepAlpha = dstFormat == SDL_PIXELFORMAT_ARGB8888;
    if (!keepAlpha && dstFormat != SDL_PIXELFORMAT_RGB888) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    // SDL_LockTexture takes streaming textures only, and blendRow reads its source as ARGB8888.
    if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    // SDL keeps the part within the texture, stretched to the place asked for; a blit then
    // cuts both alike to the surface and its clip.
    SDL_Rect from{0, 0, tw, th};
    if (src && !SDL_IntersectRect(src, &from, &from)) return true;
    // Measured against the part left after the cut: a src 40 wide on a texture 32 wide leaves 32,
    // so at.w must be 32.
    if (!whole(at.x) || !whole(at.y) || at.w != static_cast<float>(from.w) ||
        at.h != static_cast<float>(from.h))
        return false;
    SDL_Rect onto{static_cast<int>(at.x), static_cast<int>(at.y), from.w, from.h};
    SDL_Rect bounds{0, 0, dst->w, dst->h}, shown;
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) return true;
    if (!SDL_IntersectRect(&onto, &bounds, &shown)) return true;
    // Carries the surface's cut back to the texture: with from.x = 10, at.x = -5 and the left edge
    // cut at 0, part.x = 10 + 0 + 5 = 15.
    SDL_Rect part{from.x + shown.x - onto.x, from.y + shown.y - onto.y, shown.w, shown.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    const Uint32 mod[4] = {tint.b, tint.g, tint.r, tint.a};
    for (int y = 0; y < shown.h; ++y) {
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                  (part.y + y) * pitch) +
                  part.x;
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                            (shown.y + y) * dst->pitch) +
                  shown.x;
        blendRow(s, d, shown.w, mod, keepAlpha);
    }
    SDL_UnlockTexture(tex);
    return true;
}

bool drawBlendedFill(SDL_Surface* dst, const SDL_Rect* clip, const SDL_FRect& at, SDL_Color c) {
    if (!dst) return false;
    bool keepAlpha = dst->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (!keepAlpha && dst->format->format != SDL_PIXELFORMAT_RGB888) return false;
    // Keeps the casts to int below defined: NaN, infinity and huge values are turned down.
    auto near = [](float v) { return std::isfinite(v) && std::abs(v) < 1e7f; };
    if (!near(at.x) || !near(at.y) || !near(at.w) || !near(at.h)) return false;
    // Where the renderer puts it: each cut towards zero, at least a pixel wide and high.
    SDL_Rect rect{static_cast<int>(at.x), static_cast<int>(at.y),
                  std::max(static_cast<int>(at.w), 1), std::max(static_cast<int>(at.h), 1)};
    SDL_Rect bounds{0, 0, dst->w, dst->h}, shown;
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) return true;
    if (!SDL_IntersectRect(&rect, &bounds, &shown)) return true;
    // The colour's share is the same for the whole rectangle, so it is worked out once, before the
    // rows.
    const Uint32 own[4] = {over255(Uint32(c.b) * c.a), over255(Uint32(c.g) * c.a),
                           over255(Uint32(c.r) * c.a), c.a};
    for (int y = 0; y < shown.h; ++y)
        fillRow(reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                          (shown.y + y) * dst->pitch) +
                    shown.x,
                shown.w, own, 255u - c.a, keepAlpha);
    return true;
}

} // namespace eng::sdl
