// Short-lived effects, portals and the small decorative sprites.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

V2 centre(const Canvas& c) {
    return {float(c.width()) * 0.5f, float(c.height()) * 0.5f};
}

// Rays of random length around a bright centre, a thin shock ring and a few sparkles.
void burst(Canvas& c, Color inner, Color outer, uint32_t seed, int rays, float jag) {
    V2 o = centre(c);
    // Taken from the width alone, so the sprite is expected to be square.
    float reach = float(c.width()) * 0.5f - 1;
    Rng rng(seed);
    std::vector<float> angle, length, width;
    for (int i = 0; i < rays; ++i) {
        // jag is a share of the spacing between rays: with 14 rays and 0.3, each strays at most
        // 7.7 degrees from its even place. These draws happen before the fill, so all pixels share
        // the same rays.
        angle.push_back((float(i) + rng.range(-jag, jag)) * kTau / float(rays));
        length.push_back(reach * rng.range(0.55f, 0.95f));
        width.push_back(rng.range(1.6f, 3.2f));
    }
    std::vector<V2> sparks;
    for (int i = 0; i < 7; ++i) {
        float a = rng.range(0, kTau), r = reach * rng.range(0.45f, 0.8f);
        sparks.push_back({o.x + std::cos(a) * r, o.y + std::sin(a) * r});
    }
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        float a = std::atan2(p.y, p.x);
        float ray = 0;
        for (int i = 0; i < rays; ++i) {
            // Wraps the difference into plus or minus pi, so a ray lying on the atan2 seam is not
            // cut in half.
            float da = std::remainder(a - angle[size_t(i)], kTau);
            float across = std::fabs(da) * r;
            float taper = width[size_t(i)] * (1 - r / length[size_t(i)]);
            // Past its length a ray's taper turns negative, and gauss squares it, so without the
            // test the ray would widen again. Fading in over the first 8 pixels avoids a clump
            // where all rays meet.
            if (taper > 0) ray = std::max(ray, gauss(across, taper) * smooth(0, 8, r));
        }
        float ring = gauss(r - reach * 0.5f, 2.2f) * 0.45f;
        float core = halo(r, reach * 0.22f, reach);
        float spark = 0;
        for (V2 s : sparks)
            spark = std::max(spark, gauss(len(V2{x, y} - s), 2.2f));
        float i = clamp01(ray * 0.9f + ring + core + spark * 0.8f) * smooth(reach, reach - 6, r);
        return paint(mix(inner, outer, smooth(0, reach * 0.8f, r)), i);
    });
}

void explosion(Canvas& c) {
    V2 o = centre(c);
    float reach = float(c.width()) * 0.5f - 1;
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        float a = std::atan2(p.y, p.x);
        // Feeding the noise a point on a circle instead of the raw angle keeps the ring free of a
        // seam at plus or minus pi.
        float n = fbm(std::cos(a) * 4, std::sin(a) * 4, r / 16, 23u, 5);
        // Noise from 0 to 1 moves the ring up to 11 pixels in or out, which makes its outline
        // ragged.
        float ringR = reach * 0.62f + (n - 0.5f) * 22;
        float ring = gauss(r - ringR, 14 + 10 * n);
        float fire = clamp01(ring * (0.6f + 0.9f * n));
        float smoke = 0.35f * gauss(r - ringR - 18, 24) * n;
        float inside = 0.22f * gauss(r, reach * 0.45f);
        float i = clamp01(fire + smoke + inside) * smooth(reach, reach - 14, r);
        // The hottest parts take the pale end: fire = 1 gives 0.1 on the ramp, and fire = 0 clamps
        // to 1, the dark red.
        Color col = ramp(hex(0xfff2c0), hex(0xff8a1e), hex(0x8a1e10), clamp01(1.2f - fire * 1.1f));
        return paint(col, i);
    });
}

void glow(Canvas& c) {
    V2 o = centre(c);
    float reach = float(c.width()) * 0.5f;
    c.fillOver([&](float x, float y) {
        float r = len(V2{x, y} - o) / reach;
        // The weights add up to 1 at the centre, and the last factor brings the glow to zero at
        // the canvas edge.
        float i = (0.75f * std::exp(-r * r * 9) + 0.25f * std::exp(-r * 3.5f)) * smooth(1, 0.7f, r);
        return paint(hex(0xffffff), i);
    });
}

// Diagonal warning stripes; the period divides the width so the band tiles sideways.
void boundary(Canvas& c) {
    float h = float(c.height());
    c.fillOver([&](float x, float y) {
        float t = std::fmod(x + y, 64.0f);
        // The three centres lie 64 apart, so the distance wraps with the period: at t = 60 the
        // stripe centred on 80 is the nearest, giving 20 - 16 = 4. Each stripe takes up half the
        // period.
        float d = std::min({std::fabs(t - 16), std::fabs(t - 80), std::fabs(t + 48)}) - 16;
        // d is measured along x, and the stripes run at 45 degrees, so this factor turns it into
        // the distance across them.
        float red = cover(d * 0.7071f, 1.2f);
        float band = smooth(10, 15, y) * smooth(h - 10, h - 15, y);
        float lines = clamp01(gauss(y - 13, 1.6f) + gauss(y - (h - 13), 1.6f));
        float outer = gauss(std::min(y, h - y) - 13, 5) * 0.45f * (1 - band);
        Color col = mix(hex(0x2a0414), hex(0xff2a4a), red);
        col = mix(col, hex(0xffb0c0), lines);
        // Outside the band the dark stripe colour is dropped, so the outer glow stays red.
        if (band < 0.5f) col = mix(hex(0xff2a4a), hex(0xffb0c0), lines);
        float a = clamp01(band * (0.6f + 0.3f * red) + lines + outer);
        // Fades at the top and bottom but not at the sides, which would break the tiling.
        return paint(col, a * smooth(0, 3, y) * smooth(h, h - 3, y));
    });
}

void star(Canvas& c) {
    V2 o = centre(c);
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        float cross = (std::exp(-std::fabs(p.x) / 0.6f) + std::exp(-std::fabs(p.y) / 0.6f)) *
                      0.45f * smooth(7.5f, 2, r);
        return paint(hex(0xffffff), clamp01(gauss(r, 1.7f) + cross) * smooth(8, 6.5f, r));
    });
}

void spark(Canvas& c) {
    V2 o = centre(c);
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        // The product x * y is zero on both axes and grows quickly away from them, which gives
        // four thin points.
        float star4 = 1.0f / (1.0f + std::fabs(p.x * p.y) * 0.9f) * smooth(15.5f, 4, r);
        // Turned by 45 degrees, the same formula adds four shorter, fainter points on the
        // diagonals.
        V2 q = rotate(p, kPi / 4);
        float star8 = 0.4f / (1.0f + std::fabs(q.x * q.y) * 2.5f) * smooth(9, 2, r);
        return paint(hex(0xffffff), clamp01(star4 + star8 + gauss(r, 2.5f)));
    });
}

// Spiral arms turning into a bright eye; the look of all three portals, coloured per kind.
void portal(Canvas& c, Color deep, Color bright, uint32_t seed) {
    V2 o = centre(c);
    float reach = float(c.width()) * 0.5f - 1;
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float u = len(p) / reach;
        float a = std::atan2(p.y, p.x);
        // Three arms. The factor on the angle must be a whole number for them to join at plus or
        // minus pi; the square root winds them more tightly near the eye.
        float spiral = a * 3 + 7.5f * std::sqrt(u);
        float n = fbm(std::cos(spiral) * 2.2f, std::sin(spiral) * 2.2f, u * 6, seed, 4);
        // Noise bends the phase by up to 1.5 radians either way, and squaring narrows the bright
        // arms.
        float arms = std::pow(0.5f + 0.5f * std::sin(spiral + (n - 0.5f) * 3), 2.0f);
        float disc = smooth(1, 0.55f, u);
        float rim = gauss(u - 0.8f, 0.08f) * 0.5f;
        float eye = gauss(u, 0.16f);
        // The constant 0.18 leaves a faint haze between the arms, so the disc does not break into
        // separate strips.
        float i = clamp01((arms * (0.35f + 0.9f * n) + 0.18f) * disc + rim * disc + eye);
        Color col = mix(deep, bright, clamp01(arms * n * 1.6f + eye));
        col = mix(col, hex(0xffffff), eye * 0.8f);
        return paint(col, i * smooth(1, 0.92f, u));
    });
}

} // namespace

// The two numbers after each name are width and height. Several painters have pixel distances
// built in, such as the 8 pixel fade in star and the 64 pixel stripe period in boundary, so a new
// size means adjusting the painter too.
void addEffectSprites(Jobs& jobs) {
    image(jobs, "Sprites/effect_food", 128, 128,
          [](Canvas& c) { burst(c, hex(0xffffff), hex(0xe8f0ff), 3, 14, 0.3f); });
    image(jobs, "Sprites/effect_hit", 128, 128,
          [](Canvas& c) { burst(c, hex(0xffd0c0), hex(0xff2a3a), 5, 11, 0.45f); });
    image(jobs, "Sprites/effect_blue", 128, 128,
          [](Canvas& c) { burst(c, hex(0xe0f4ff), hex(0x3a8cff), 7, 14, 0.3f); });
    image(jobs, "Sprites/explode", 256, 256, explosion);
    image(jobs, "Sprites/glow", 256, 256, glow);
    image(jobs, "Sprites/boundary", 256, 64, boundary);
    image(jobs, "Sprites/star", 16, 16, star);
    image(jobs, "Sprites/spark", 32, 32, spark);
    image(jobs, "Sprites/portal", 192, 192,
          [](Canvas& c) { portal(c, hex(0x3a0a6a), hex(0xd080ff), 31u); });
    image(jobs, "Sprites/portal_random", 192, 192,
          [](Canvas& c) { portal(c, hex(0x063a24), hex(0x70ffa8), 37u); });
    image(jobs, "Sprites/portal_white", 192, 192,
          [](Canvas& c) { portal(c, hex(0x6a7080), hex(0xffffff), 41u); });
}

} // namespace assetgen
