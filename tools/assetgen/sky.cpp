/*
 * Paints night skies in layers: a gradient base, then nebula, stars and glows added as light, and
 * a moon disc blended over them. The gradient is opaque, so fillSky has to come before the rest.
 * The added layers return alpha 0 and contribute colour alone. Clouds and stars depend on their
 * seeds, so equal inputs on an equal canvas give the same picture.
 */
#include "tools/assetgen/sky.h"

#include "tools/assetgen/noise.h"

#include <vector>

namespace assetgen {

void fillSky(Canvas& c, Color top, Color middle, Color bottom) {
    float h = float(c.height());
    c.fillOver([&](float, float y) { return paint(ramp(top, middle, bottom, y / h), 1); });
}

void addNebula(Canvas& c, const Nebula& n) {
    // The clouds are soft, so they are worked out on a half-size grid and blended up.
    const int step = 2;
    // Two spare cells keep the x0 + 1 and y0 + 1 neighbours inside the grid when the last row and
    // column are interpolated.
    int gw = c.width() / step + 2, gh = c.height() / step + 2;
    std::vector<Color> grid(size_t(gw) * size_t(gh));
    float k = n.scale / 720.0f;
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            float u = float(gx * step) * k, v = float(gy * step) * k;
            float q1 = fbm(u, v, n.seed, 4), q2 = fbm(u + 5.2f, v + 1.3f, n.seed + 1, 4);
            // Two noise fields shift the lookup of a third, which bends round blobs into swirling
            // clouds. Each layer takes its own offset from n.seed.
            float cloud = fbm(u + 1.8f * q1, v + 1.8f * q2, n.seed + 2, 6);
            float density = std::pow(smooth(0.38f, 0.78f, cloud), 1.5f);
            float wisps = std::pow(ridged(u * 1.6f + q1, v * 1.6f + q2, n.seed + 3, 5), 4.0f) *
                          smooth(0.3f, 0.65f, cloud);
            float dust = smooth(0.5f, 0.72f, fbm(u * 2.2f + 7, v * 2.2f, n.seed + 4, 5));
            Color col = mix(n.dim, n.bright, smooth(0.3f, 0.7f, q1));
            float keep = 1 - 0.65f * dust;
            grid[size_t(gy) * size_t(gw) + size_t(gx)] =
                scale(col, density * 0.55f * n.amount * keep) +
                scale(n.wisp, wisps * 0.35f * n.amount * keep);
        }
    c.fillAdd([&](float x, float y) {
        // Takes off the half-pixel centre so that grid points line up with pixels, then blends the
        // four surrounding cells.
        float fx = (x - 0.5f) / step, fy = (y - 0.5f) / step;
        int x0 = int(fx), y0 = int(fy);
        float tx = fx - float(x0), ty = fy - float(y0);
        auto g = [&](int i, int j) { return grid[size_t(y0 + j) * size_t(gw) + size_t(x0 + i)]; };
        Color col = mix(mix(g(0, 0), g(1, 0), tx), mix(g(0, 1), g(1, 1), tx), ty);
        return Rgba{col.r, col.g, col.b, 0};
    });
}

void addStars(Canvas& c, uint32_t seed, int count, float maxY, float brightness) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        V2 p{rng.range(0, float(c.width())), rng.range(0, maxY)};
        // The fourth power keeps most stars faint: a draw of 0.5 gives 0.15 + 0.85 * 0.0625, about
        // 0.2 of the full brightness.
        float b = brightness * (0.15f + 0.85f * std::pow(rng.unit(), 4.0f));
        b *= smooth(maxY, maxY * 0.7f, p.y);
        float size = rng.range(0.45f, 0.9f) + b * 0.6f;
        Color tint = mix(hex(0xb8d0ff), hex(0xffe6c8), rng.unit());
        // About one star in forty gets a flare, and with it a wider box to hold it.
        bool bright = rng.unit() < 0.025f;
        float reach = bright ? 22.0f : 4.0f;
        c.boxAdd(p.x - reach, p.y - reach, p.x + reach, p.y + reach, [&](float x, float y) {
            V2 d = V2{x, y} - p;
            float r = len(d);
            float i = gauss(r, size) * b;
            if (bright) {
                float flare =
                    (std::exp(-std::fabs(d.x) / 0.7f) + std::exp(-std::fabs(d.y) / 0.7f)) *
                    smooth(reach, 0, r) * 0.5f;
                i += (flare + 0.25f * gauss(r, 5)) * b;
            }
            Color col = scale(tint, i);
            return Rgba{col.r, col.g, col.b, 0};
        });
    }
}

void drawMoon(Canvas& c, V2 o, float r, Color tint) {
    addGlow(c, o, r * 3.5f, tint, 0.35f);
    drawMoonDisc(c, o, r, tint);
}

void drawMoonDisc(Canvas& c, V2 o, float r, Color tint) {
    c.boxOver(o.x - r - 2, o.y - r - 2, o.x + r + 2, o.y + r + 2, [&](float x, float y) {
        V2 p = V2{x, y} - o;
        float d = len(p) / r;
        // Noise is sampled relative to the centre and in radii, so the seas look the same wherever
        // and however large the moon is.
        float seas = smooth(0.45f, 0.7f, fbm(p.x / r * 2 + 3, p.y / r * 2, 77u, 5));
        Color col = mix(hex(0xfff8ea), scale(tint, 0.82f), seas * 0.6f);
        col = scale(col, 1 - 0.25f * d * d * d);
        return paint(col, cover((d - 1) * r, 1.3f));
    });
}

void addGlow(Canvas& c, V2 o, float radius, Color color, float strength) {
    c.boxAdd(o.x - radius, o.y - radius, o.x + radius, o.y + radius, [&](float x, float y) {
        float r = len(V2{x, y} - o) / radius;
        // The weights add up to 1, so the centre reaches exactly strength.
        float i =
            strength * (0.6f * std::exp(-r * r * 6) + 0.4f * std::exp(-r * 4)) * smooth(1, 0.6f, r);
        Color col = scale(color, i);
        return Rgba{col.r, col.g, col.b, 0};
    });
}

} // namespace assetgen
