// The things that move in a level: the player, black holes and their areas, food, barriers
// and pickups.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

// Paints the small sprites of the game by working out a colour for each pixel. Most painters take
// the distance from the canvas centre or a signed distance to an outline, turn it into coverage or
// falloff, and stack a sharp body over its soft glow. addGameSprites pairs each painter with a
// name and a canvas size, and the pairing matters: many radii are plain pixel numbers that fit
// just that size, while a few are derived from the width. The painters share no state, and the one
// random outline has a fixed seed, so a rerun gives the same shapes.
V2 centre(const Canvas& c) {
    return {float(c.width()) * 0.5f, float(c.height()) * 0.5f};
}

void player(Canvas& c) {
    V2 o = centre(c);
    c.fillOver([&](float x, float y) {
        float r = len(V2{x, y} - o);
        float glow = 0.85f * halo(r - 6, 10, 31);
        Rgba out = paint(hex(0xffd9a0), glow);
        float core = cover(r - 10, 2.5f);
        Color hot = mix(hex(0xfff6e6), hex(0xffffff), smooth(10, 0, r));
        Rgba top = paint(hot, core);
        return stack(top, out);
    });
}

void trail(Canvas& c) {
    V2 o = centre(c);
    c.fillOver([&](float x, float y) {
        float r = len(V2{x, y} - o);
        // The limit of 15.5 stays half a pixel inside the 16-pixel half width of the 32-pixel
        // canvas, so the glow does not end in a visible square.
        return paint(hex(0xffffff), halo(r, 8, 15.5f));
    });
}

void life(Canvas& c, bool full) {
    V2 o = centre(c);
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float d = sdHeart(p, {o.x, o.y + 1}, 38);
        if (!full) {
            // Subtracting 1.6 from the absolute distance turns the filled heart into a band about
            // 3.2 pixels wide that straddles its edge.
            float line = cover(std::fabs(d) - 1.6f, 1.2f) * 0.6f;
            float fill = cover(d) * 0.12f;
            // Taking the larger alpha keeps the outline at 0.6 where it lies over the faint fill;
            // a sum would give up to 0.72 on the inner half of the line.
            return paint(hex(0xc8c8d8), std::max(line, fill));
        }
        float body = cover(d, 1.2f);
        // The gradient spans 36 pixels around the centre: 18 above gives 0, the centre 0.5, 18
        // below gives 1.
        float t = clamp01((y - o.y + 18) / 36);
        Color base = mix(hex(0xff8fb0), hex(0xd81e50), t);
        float shine = gauss(len(p - V2{o.x - 8, o.y - 8}), 5) * 0.7f;
        base = mix(base, hex(0xffffff), shine);
        base = mix(base, hex(0xffd0dc), 0.35f * (1 - cover(-d - 2.2f)));
        float glow = halo(d, 5, 9) * 0.5f;
        Rgba g = paint(hex(0xff4070), glow);
        Rgba b = paint(base, body);
        return stack(b, g);
    });
}

void blackHole(Canvas& c) {
    V2 o = centre(c);
    const float core = 28;
    // Lensing glow, widest and faintest.
    c.fillOver([&](float x, float y) {
        float r = len(V2{x, y} - o);
        // Distance is counted from the rim of the core, so the reach has the core radius taken
        // off: 127 - 28 = 99, which ends one pixel inside the half width of 128.
        return paint(hex(0x7a4cff), 0.5f * halo(r - core, 48, 127 - core));
    });
    // The accretion disc: a spiral of hot gas, brighter on the side that comes towards us.
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        // Leaving early also keeps r = 0 away from the logarithm below, which would give minus
        // infinity and then NaN from the sine and cosine.
        if (r < core - 2 || r > 124) return Rgba{};
        float a = std::atan2(p.y, p.x);
        // A logarithmic spiral: each doubling of r turns the pattern by 2.2 * ln 2, about 1.52
        // radians or 87 degrees.
        float s = a + 2.2f * std::log(r / core);
        // The noise is sampled on a circle through the cosine and sine of the angle, so there is
        // no seam where atan2 jumps from pi to -pi.
        float n = fbm(std::cos(s) * 3.2f, std::sin(s) * 3.2f, r / 9, 11u, 5);
        float profile = smooth(core, core + 5, r) * std::exp(-(r - core - 5) / 30);
        float beam = 1.0f + 0.35f * std::cos(a - kPi * 0.85f);
        float i = clamp01(profile * (0.3f + 1.5f * n * n) * beam * 1.4f);
        // Fades the disc out between 96 and 126, so the hard cut at 124 above falls where hardly
        // anything is left to see.
        i *= smooth(126, 96, r);
        float t = clamp01((r - core) / 70);
        Color col = ramp(hex(0xfff1d0), hex(0xff8a2a), hex(0x8a3cff), t);
        return paint(col, i);
    });
    // Photon ring and the black core on top.
    c.fillAdd([&](float x, float y) {
        float r = len(V2{x, y} - o);
        return paint(hex(0xffe2b0), gauss(r - core - 2.5f, 2.2f) + 0.25f * gauss(r - core - 3, 8));
    });
    // The core has to come last: the lensing glow and the photon ring both spill inside its
    // radius, and this black disc hides them.
    c.fillOver([&](float x, float y) {
        float r = len(V2{x, y} - o);
        return paint(hex(0x000000), cover(r - core, 2.5f));
    });
}

void sphereArea(Canvas& c, bool lit) {
    V2 o = centre(c);
    float rim = float(c.width()) * 0.5f - 8;
    c.fillOver([&](float x, float y) {
        float r = len(V2{x, y} - o);
        float n = fbm(x / 70, y / 70, 5u, 4);
        float fill =
            (0.05f + 0.11f * smooth(rim * 0.3f, rim, r) + 0.04f * (n - 0.5f)) * cover(r - rim, 3);
        float line = gauss(r - rim, lit ? 2.6f : 2.0f) * (lit ? 0.95f : 0.4f);
        // Outside the rim the maximum holds the distance at 0, where the falloff is at its peak,
        // so the coverage factor is what stops the inner glow from filling the corners.
        float inner = gauss(std::max(rim - r, 0.0f), lit ? 22.0f : 18.0f) * cover(r - rim, 2) *
                      (lit ? 0.22f : 0.12f);
        // The 7.5 limit fits the glow into the 8-pixel margin that rim leaves at the canvas edge.
        float outer = lit && r > rim ? halo(r - rim, 5, 7.5f) * 0.45f : 0.0f;
        float a = clamp01(fill + line + inner + outer);
        return paint(mix(hex(0xcfe4ff), hex(0xffffff), clamp01(line * 1.5f)), a);
    });
}

void field(Canvas& c) {
    V2 o = centre(c);
    float rim = float(c.width()) * 0.5f - 6;
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        float band = 0.1f * smooth(rim * 0.55f, rim, r) * cover(r - rim, 2);
        float line = gauss(r - rim, 1.5f) * 0.16f;
        // A dotted inner ring reads as "field" rather than "solid thing".
        float a = std::atan2(p.y, p.x);
        // The ring lies at 0.93 * 250 = 232.5 pixels and has 90 dots, about 16 pixels apart. The
        // factor on the angle must stay a whole number, or the pattern breaks where atan2 wraps.
        float dots = gauss(r - rim * 0.93f, 1.6f) *
                     smooth(0.35f, 0.8f, 0.5f + 0.5f * std::cos(a * 90)) * 0.22f;
        return paint(hex(0xffffff), clamp01(band + line + dots));
    });
}

void food(Canvas& c) {
    V2 o = centre(c);
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        float core = cover(r - 4.5f, 2.0f);
        float glow = 0.8f * halo(r, 8, 23);
        // Each product is a streak, thin across one axis and long along the other; together they
        // make a cross. The last factor brings it to nothing at 23, just inside the half width of
        // 24.
        float rays = (std::exp(-std::fabs(p.y) / 1.1f) * std::exp(-std::fabs(p.x) / 7) +
                      std::exp(-std::fabs(p.x) / 1.1f) * std::exp(-std::fabs(p.y) / 7)) *
                     0.7f * smooth(23, 14, r);
        return paint(hex(0xffffff), clamp01(core + glow + rays));
    });
}

// A crystal shard: each spike has a lit face and a shaded one.
void barrier(Canvas& c) {
    V2 o = centre(c);
    // The seed fixes the outline, and so does the order of draws in the loop: angle first, then
    // radius. An added or swapped draw changes the shard.
    Rng rng(41);
    const int points = 7;
    std::vector<V2> poly;
    std::vector<float> angles;
    for (int i = 0; i < points * 2; ++i) {
        // Corners are pi / 7, about 0.449, apart. Two neighbours can close in by 0.24 at the most,
        // so they stay in angular order and the outline cannot cross itself.
        float a = kPi * float(i) / float(points) + rng.range(-0.12f, 0.12f);
        float r = (i % 2 == 0) ? rng.range(22, 28) : rng.range(10, 14);
        angles.push_back(a);
        // Angle 0 points up and grows clockwise; the atan2 call in the fill below takes its
        // arguments in the matching order.
        poly.push_back({o.x + std::sin(a) * r, o.y - std::cos(a) * r});
    }
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float d = sdPolygon(p, poly);
        V2 q = p - o;
        float a = std::atan2(q.x, -q.y);
        if (a < 0) a += kTau;
        // The remainder guards the top end: rounding may put an angle just below a full turn at
        // 14, one past the last corner.
        int k = int(a / (kPi / points)) % (points * 2);
        // The last sector runs from corner 13 back to corner 0, whose angle is near 0. Without the
        // extra turn its middle would come out on the opposite side: about 13 pi / 14 in place of
        // 27 pi / 14.
        float mid = (angles[size_t(k)] + angles[size_t((k + 1) % (points * 2))] +
                     (k + 1 == points * 2 ? kTau : 0)) *
                    0.5f;
        // Brightest where mid is -0.8, so the light comes from the upper left.
        float light = 0.5f + 0.5f * std::cos(mid + 0.8f);
        Color face = mix(hex(0x6a0834), hex(0xff4a78), light);
        face = mix(face, hex(0xffe0ec), gauss(len(q), 5) * 0.8f);
        face = mix(face, hex(0xffc0d8), cover(std::fabs(d) - 0.8f) * 0.8f);
        float body = cover(d, 1.2f);
        float glow = halo(d, 5, 8) * 0.55f;
        Rgba b = paint(face, body), g = paint(hex(0xff2050), glow);
        return stack(b, g);
    });
}

void mine(Canvas& c) {
    V2 o = centre(c);
    std::vector<V2> spikes = starPolygon(o, 12, 29, 16, 0);
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float r = len(p - o);
        // The disc of radius 17 fills in the notches of the star, and the blend softens the joins.
        float d = smoothUnion(sdPolygon(p, spikes), r - 17, 2);
        Color col = mix(hex(0xff5a8a), hex(0x5a0a2a), smooth(4, 24, r));
        col = mix(col, hex(0xffe6f0), gauss(r, 4.5f));
        col = mix(col, hex(0xff90b8), gauss(r - 12, 1.3f) * 0.7f);
        float body = cover(d, 1.2f);
        float glow = halo(d, 4, 6) * 0.5f;
        Rgba b = paint(col, body), g = paint(hex(0xff2050), glow);
        return stack(b, g);
    });
}

// A shiny orb with an outer glow; `mark` paints the symbol on its face (alpha 0..1).
template <class Mark>
void orb(Canvas& c, Color dark, Color light, Color glowColor, float radius, Mark mark) {
    V2 o = centre(c);
    float reach = float(c.width()) * 0.5f - 0.5f;
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float r = len(p - o);
        float body = cover(r - radius, 1.3f);
        Color col = mix(light, dark, smooth(0, radius * 1.6f, len(p - V2{o.x - 6, o.y - 7})));
        col = mix(col, light, gauss(r - radius + 1.5f, 1.5f) * 0.8f);
        col = mix(col, hex(0xffffff), gauss(len(p - V2{o.x - 7, o.y - 8}), 4) * 0.75f);
        // The mark gets coordinates relative to the centre and changes just the colour, so the
        // body's coverage still clips it to the orb. Coming after the shine, it is not tinted by
        // it.
        col = mix(col, hex(0xffffff), mark(p - o));
        float glow = halo(r - radius, 5, reach - radius) * 0.6f;
        Rgba b = paint(col, body), g = paint(glowColor, glow);
        return stack(b, g);
    });
}

float chevrons(V2 p) {
    float d = 1e9f;
    // Two arrowheads pointing right: the first has its tip at x = -2, the second at x = 9.
    for (float dx : {-6.0f, 5.0f})
        d = std::min({d, sdSegment(p, {dx - 4, -8}, {dx + 4, 0}, 2.2f),
                      sdSegment(p, {dx + 4, 0}, {dx - 4, 8}, 2.2f)});
    return cover(d) * 0.95f;
}

float hourglass(V2 p) {
    float glass = std::min(sdPolygon(p, {{-8, -10}, {8, -10}, {0, 0}}),
                           sdPolygon(p, {{0, 0}, {8, 10}, {-8, 10}}));
    float caps = std::min(sdBox(p, {0, -11}, {10, 1.4f}, 1), sdBox(p, {0, 11}, {10, 1.4f}, 1));
    return cover(std::min(glass, caps)) * 0.95f;
}

float heartMark(V2 p) {
    return cover(sdHeart(p, {0, 1}, 20)) * 0.9f;
}

float clockRing(V2 p) {
    // A ring from radius 16 to 18, which fits inside the orb radius of 20 that the callers pass.
    return cover(std::fabs(len(p) - 17) - 1.0f) * 0.5f;
}

} // namespace

void addGameSprites(Jobs& jobs) {
    image(jobs, "Sprites/player", 64, 64, player);
    image(jobs, "Sprites/trail", 32, 32, trail);
    image(jobs, "Sprites/life", 48, 48, [](Canvas& c) { life(c, true); });
    image(jobs, "Sprites/life_empty", 48, 48, [](Canvas& c) { life(c, false); });
    image(jobs, "Sprites/blackhole", 256, 256, blackHole);
    image(jobs, "Sprites/sphere", 512, 512, [](Canvas& c) { sphereArea(c, false); });
    image(jobs, "Sprites/sphere_lit", 512, 512, [](Canvas& c) { sphereArea(c, true); });
    image(jobs, "Sprites/field", 512, 512, field);
    image(jobs, "Sprites/food", 48, 48, food);
    image(jobs, "Sprites/barrier", 64, 64, barrier);
    image(jobs, "Sprites/barrier_round", 64, 64, mine);
    image(jobs, "Sprites/blue", 56, 56,
          [](Canvas& c) { orb(c, hex(0x0a3ab0), hex(0x5ab8ff), hex(0x3a8cff), 20, heartMark); });
    image(jobs, "Sprites/time_fast", 56, 56, [](Canvas& c) {
        orb(c, hex(0xa05a08), hex(0xffd860), hex(0xffb020), 20,
            [](V2 p) { return std::max(chevrons(p), clockRing(p)); });
    });
    image(jobs, "Sprites/time_slow", 56, 56, [](Canvas& c) {
        orb(c, hex(0x046a80), hex(0x70f0ff), hex(0x20d0ff), 20,
            [](V2 p) { return std::max(hourglass(p), clockRing(p)); });
    });
}

} // namespace assetgen
