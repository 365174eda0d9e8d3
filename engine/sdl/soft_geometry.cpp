#include "engine/sdl/soft_geometry.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace eng::sdl {

namespace {
// Corners past this many pixels could overflow the renderer's integer edge sums.
constexpr float kFar = 8000;

// A corner in half pixels (destination) or whole texels (source), as the renderer keeps them.
struct Pt {
    int x = 0, y = 0;
};

int cross(Pt a, Pt b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool topLeft(Pt a, Pt b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// SDL's rectangle meet: empty when either is.
SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    if (empty(a) || empty(b)) return {a.x, a.y, 0, 0};
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

int64_t floorDiv(int64_t n, int64_t d) { // d > 0
    int64_t q = n / d;
    return q * d > n ? q - 1 : q;
}

// floor(n / d) for d > 0, kept exact as n grows by a fixed step (n stays >= 0).
struct Walk {
    int64_t q = 0;
    uint32_t r = 0, dr = 0, d = 1;
    int64_t dq = 0;
    void set(int64_t step, int64_t divisor) {
        d = static_cast<uint32_t>(divisor);
        dq = floorDiv(step, divisor);
        dr = static_cast<uint32_t>(step - dq * divisor);
    }
    void start(int64_t n) {
        q = n / d;
        r = static_cast<uint32_t>(n % d);
    }
    void step() { // without a branch: which way it goes is close to random
        r += dr;
        uint32_t carry = r >= d;
        q += dq + carry;
        r -= d & (0u - carry);
    }
};

// One triangle, set up as the renderer sets it up.
struct Triangle {
    SDL_Rect box;             // pixels visited
    int64_t area = 0;         // twice the area, in half pixels squared
    int bias[3]{};            // top-left rule
    int dx[3]{}, dy[3]{};     // edge sums' change a pixel right and a row down
    int row[3]{};             // edge sums at the box's first pixel
    int64_t sx[3]{}, sy[3]{}; // texel weights: s0 - s2, s1 - s2, s2 * area
    SDL_Color c[3]{};
    bool uniform = true, tintColor = false, tintAlpha = false;
};

// False when the renderer would do something else with it (or read outside the texture).
bool setUp(Triangle& t, Pt s[3], const Pt d[3], const SDL_Color c[3], const SDL_Rect& limit,
           int texW, int texH, bool& skip) {
    skip = false;
    int area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) {
        skip = true;
        return true;
    }
    t.uniform = same(c[0], c[1]) && same(c[1], c[2]);
    int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    // Texel coordinates reach their largest value included, so the largest comes down by one.
    int sMaxX = std::max({s[0].x, s[1].x, s[2].x}), sMinX = std::min({s[0].x, s[1].x, s[2].x});
    int sMaxY = std::max({s[0].y, s[1].y, s[2].y}), sMinY = std::min({s[0].y, s[1].y, s[2].y});
    for (int i = 0; i < 3; ++i) {
        if (sMaxX > sMinX && s[i].x == sMaxX) --s[i].x;
        if (sMaxY > sMinY && s[i].y == sMaxY) --s[i].y;
        if (s[i].x < 0 || s[i].y < 0 || s[i].x >= texW || s[i].y >= texH) return false;
    }
    for (int i = 0; i < 3; ++i) {
        t.c[i] = c[i];
        t.tintColor |= c[i].r != 255 || c[i].g != 255 || c[i].b != 255;
        t.tintAlpha |= c[i].a != 255;
    }
    t.box = meet(box, limit);
    if (empty(t.box)) {
        skip = true;
        return true;
    }
    bool clockwise = area > 0;
    int sign = clockwise ? 1 : -1;
    t.area = std::abs(area);
    t.dx[0] = sign * ((d[1].y - d[2].y) * 2);
    t.dx[1] = sign * ((d[2].y - d[0].y) * 2);
    t.dx[2] = sign * ((d[0].y - d[1].y) * 2);
    t.dy[0] = sign * ((d[2].x - d[1].x) * 2);
    t.dy[1] = sign * ((d[0].x - d[2].x) * 2);
    t.dy[2] = sign * ((d[1].x - d[0].x) * 2);
    // Sampled at the middle of the first pixel.
    int px = t.box.x * 2 + 1, py = t.box.y * 2 + 1;
    t.row[0] = sign * cross(d[1], d[2], px, py);
    t.row[1] = sign * cross(d[2], d[0], px, py);
    t.row[2] = sign * cross(d[0], d[1], px, py);
    t.bias[0] = topLeft(d[1], d[2], clockwise) ? 0 : -1;
    t.bias[1] = topLeft(d[2], d[0], clockwise) ? 0 : -1;
    t.bias[2] = topLeft(d[0], d[1], clockwise) ? 0 : -1;
    // The renderer keeps s2 * area in an int.
    int64_t s2x = static_cast<int64_t>(s[2].x) * t.area,
            s2y = static_cast<int64_t>(s[2].y) * t.area;
    if (s2x > std::numeric_limits<int>::max() || s2y > std::numeric_limits<int>::max())
        return false;
    t.sx[0] = s[0].x - s[2].x;
    t.sx[1] = s[1].x - s[2].x;
    t.sx[2] = s2x;
    t.sy[0] = s[0].y - s[2].y;
    t.sy[1] = s[1].y - s[2].y;
    t.sy[2] = s2y;
    return true;
}

// x / 255 for x up to 255 * 256, without a division.
Uint32 div255(Uint32 x) {
    return (x + 1 + (x >> 8)) >> 8;
}

struct Target {
    Uint8* pixels;
    int pitch;
    bool alpha; // ARGB8888; else RGB888, whose top byte is written 0
};

// The first and last x (counted from the box's left) where w + x * dx + bias >= 0 holds for
// every edge: the pixels inside a row are one run. Empty when first > last.
void run(const Triangle& t, const int w[3], int& first, int& last) {
    int64_t lo = 0, hi = t.box.w - 1;
    for (int i = 0; i < 3; ++i) {
        int64_t at = static_cast<int64_t>(w[i]) + t.bias[i], dx = t.dx[i];
        if (dx > 0)
            lo = std::max(lo, -floorDiv(at, dx)); // x >= ceil(-at / dx)
        else if (dx < 0)
            hi = std::min(hi, floorDiv(at, -dx));
        else if (at < 0)
            hi = -1;
    }
    first = static_cast<int>(std::min<int64_t>(lo, t.box.w));
    last = static_cast<int>(std::max<int64_t>(hi, -1));
}

template <SDL_BlendMode kBlend, bool kUniform>
void fill(const Triangle& t, const Target& dst, const SDL_Surface* src) {
    const auto* texels = static_cast<const Uint8*>(src->pixels);
    const int srcPitch = src->pitch;
    const bool tintColor = t.tintColor, tintAlpha = t.tintAlpha, alpha = dst.alpha;
    int row[3] = {t.row[0], t.row[1], t.row[2]};
    Walk u, v, ch[4];
    u.set(static_cast<int64_t>(t.dx[0]) * t.sx[0] + static_cast<int64_t>(t.dx[1]) * t.sx[1],
          t.area);
    v.set(static_cast<int64_t>(t.dx[0]) * t.sy[0] + static_cast<int64_t>(t.dx[1]) * t.sy[1],
          t.area);
    const int64_t k[4][3] = {{t.c[0].r, t.c[1].r, t.c[2].r},
                             {t.c[0].g, t.c[1].g, t.c[2].g},
                             {t.c[0].b, t.c[1].b, t.c[2].b},
                             {t.c[0].a, t.c[1].a, t.c[2].a}};
    if constexpr (!kUniform)
        for (int i = 0; i < 4; ++i)
            ch[i].set(t.dx[0] * k[i][0] + t.dx[1] * k[i][1] + t.dx[2] * k[i][2], t.area);
    Uint32 tint[4] = {t.c[0].r, t.c[0].g, t.c[0].b, t.c[0].a};
    for (int y = 0; y < t.box.h; ++y, row[0] += t.dy[0], row[1] += t.dy[1], row[2] += t.dy[2]) {
        int first = 0, last = -1;
        run(t, row, first, last);
        if (first > last) continue;
        int64_t w0 = row[0] + static_cast<int64_t>(first) * t.dx[0];
        int64_t w1 = row[1] + static_cast<int64_t>(first) * t.dx[1];
        int64_t w2 = row[2] + static_cast<int64_t>(first) * t.dx[2];
        u.start(w0 * t.sx[0] + w1 * t.sx[1] + t.sx[2]);
        v.start(w0 * t.sy[0] + w1 * t.sy[1] + t.sy[2]);
        if constexpr (!kUniform)
            for (int i = 0; i < 4; ++i)
                ch[i].start(w0 * k[i][0] + w1 * k[i][1] + w2 * k[i][2]);
        auto* out = reinterpret_cast<Uint32*>(dst.pixels + (t.box.y + y) * dst.pitch) + t.box.x;
        for (int x = first; x <= last; ++x) {
            Uint32 p = reinterpret_cast<const Uint32*>(texels + v.q * srcPitch)[u.q];
            u.step();
            v.step();
            Uint32 sa = p >> 24, sr = p >> 16 & 0xff, sg = p >> 8 & 0xff, sb = p & 0xff;
            if constexpr (!kUniform)
                for (int i = 0; i < 4; ++i) {
                    tint[i] = static_cast<Uint32>(ch[i].q);
                    ch[i].step();
                }
            if (tintColor) {
                sr = div255(sr * tint[0]);
                sg = div255(sg * tint[1]);
                sb = div255(sb * tint[2]);
            }
            if (tintAlpha) sa = div255(sa * tint[3]);
            // Clear texels blend or add to what is there already.
            if (kBlend != SDL_BLENDMODE_NONE && sa == 0 && alpha) continue;
            Uint32 q = out[x];
            // The sums below, worked out for a clear texel (what is there stays, its top byte
            // cleared) and an opaque blended one (the texel itself).
            if constexpr (kBlend != SDL_BLENDMODE_NONE) {
                if (sa == 0) {
                    out[x] = q & 0xffffffu;
                    continue;
                }
            }
            if constexpr (kBlend == SDL_BLENDMODE_BLEND) {
                if (sa == 255) {
                    out[x] = (alpha ? 0xff000000u : 0u) | sr << 16 | sg << 8 | sb;
                    continue;
                }
            }
            Uint32 da = alpha ? q >> 24 : 255, dr = q >> 16 & 0xff, dg = q >> 8 & 0xff,
                   db = q & 0xff;
            if constexpr (kBlend != SDL_BLENDMODE_NONE) {
                if (sa < 255) {
                    sr = div255(sr * sa);
                    sg = div255(sg * sa);
                    sb = div255(sb * sa);
                }
            }
            if constexpr (kBlend == SDL_BLENDMODE_BLEND) {
                dr = sr + div255((255 - sa) * dr);
                dg = sg + div255((255 - sa) * dg);
                db = sb + div255((255 - sa) * db);
                da = sa + div255((255 - sa) * da);
            } else if constexpr (kBlend == SDL_BLENDMODE_ADD) {
                dr = std::min<Uint32>(255, sr + dr);
                dg = std::min<Uint32>(255, sg + dg);
                db = std::min<Uint32>(255, sb + db);
            } else {
                dr = sr;
                dg = sg;
                db = sb;
                da = sa;
            }
            out[x] = (alpha ? da << 24 : 0) | dr << 16 | dg << 8 | db;
        }
    }
}

template <SDL_BlendMode kBlend>
void fill(const Triangle& t, const Target& dst, const SDL_Surface* src) {
    if (t.uniform)
        fill<kBlend, true>(t, dst, src);
    else
        fill<kBlend, false>(t, dst, src);
}

int intColor(SDL_Color c) {
    return static_cast<int>(static_cast<Uint32>(c.r) | static_cast<Uint32>(c.g) << 8 |
                            static_cast<Uint32>(c.b) << 16 | static_cast<Uint32>(c.a) << 24);
}

// Whether the renderer would take two triangles in a row for one upright rectangle and copy
// it instead (its own test, word for word in effect).
bool drawnAsRectangle(const SDL_Vertex* v, const int prev[3], const int k[3]) {
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
    if (shared != 2) return false;
    auto x = [&](int i) { return v[i].position.x; };
    auto y = [&](int i) { return v[i].position.y; };
    int a, b, c, c2;
    if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
        a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
    else
        a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
    if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
        b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
    else
        b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
    c = k[0] != a && k[0] != b ? k[0] : k[1] != a && k[1] != b ? k[1] : k[2];
    c2 = prev[0] != a && prev[0] != b ? prev[0] : prev[1] != a && prev[1] != b ? prev[1] : prev[2];
    auto square = [&](int corner) {
        return (x(a) == x(corner) && y(b) == y(corner)) || (y(a) == y(corner) && x(b) == x(corner));
    };
    if (!square(c) || !square(c2)) return false;
    int col = intColor(v[a].color);
    return col == intColor(v[b].color) && col == intColor(v[c].color) &&
           col == intColor(v[c2].color);
}
} // namespace

bool drawGeometry(SDL_Surface* dst, const SDL_Rect* clip, const SDL_Surface* src,
                  SDL_BlendMode blend, const SDL_Vertex* v, int nv, const int* index, int ni) {
    if (!dst || !src || !dst->pixels || !src->pixels || nv < 3 || ni <= 0 || ni % 3 != 0)
        return false;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    Uint32 format = dst->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD)
        return false;
    for (int i = 0; i < nv; ++i) {
        const SDL_Vertex& p = v[i];
        if (!(p.tex_coord.x >= 0 && p.tex_coord.x <= 1 && p.tex_coord.y >= 0 &&
              p.tex_coord.y <= 1) ||
            !(std::abs(p.position.x) < kFar && std::abs(p.position.y) < kFar))
            return false;
    }
    for (int i = 0; i < ni; ++i)
        if (index[i] < 0 || index[i] >= nv) return false;
    for (int i = 3; i + 3 <= ni; i += 3)
        if (drawnAsRectangle(v, index + i - 3, index + i)) return false;

    SDL_Rect limit{0, 0, dst->w, dst->h};
    if (clip) limit = meet(*clip, limit);
    std::vector<Triangle> tris;
    tris.reserve(static_cast<size_t>(ni / 3));
    for (int i = 0; i < ni; i += 3) {
        Pt s[3], d[3];
        SDL_Color c[3];
        for (int j = 0; j < 3; ++j) {
            const SDL_Vertex& p = v[index[i + j]];
            s[j] = {static_cast<int>(p.tex_coord.x * static_cast<float>(src->w)),
                    static_cast<int>(p.tex_coord.y * static_cast<float>(src->h))};
            d[j] = {static_cast<int>(p.position.x) * 2, static_cast<int>(p.position.y) * 2};
            c[j] = p.color;
        }
        Triangle t;
        bool skip = false;
        if (!setUp(t, s, d, c, limit, src->w, src->h, skip)) return false;
        if (!skip) tris.push_back(t);
    }
    if (empty(limit)) return true;
    Target out{static_cast<Uint8*>(dst->pixels), dst->pitch, format == SDL_PIXELFORMAT_ARGB8888};
    for (const Triangle& t : tris) {
        if (blend == SDL_BLENDMODE_BLEND)
            fill<SDL_BLENDMODE_BLEND>(t, out, src);
        else if (blend == SDL_BLENDMODE_ADD)
            fill<SDL_BLENDMODE_ADD>(t, out, src);
        else
            fill<SDL_BLENDMODE_NONE>(t, out, src);
    }
    return true;
}

} // namespace eng::sdl
