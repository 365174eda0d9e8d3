// The pictures of the tips for the clock pickups, the portals, the light hidden in a sphere and
// the danger waves: each shows its object as the player meets it, on a clear background.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

// The painters below place things at fixed pixel positions on a canvas of this size, so changing
// it means moving them too.
constexpr int kSize = 256;

// A glossy orb with a symbol on its face, the look of the pickups in play.
template <class Mark>
void orbAt(Canvas& c, V2 o, float radius, Color dark, Color light, Color glow, Mark mark) {
    // Bounds the painted box and also sets the extent handed to halo, so the glow and its box
    // change together.
    float reach = radius * 1.7f;
    c.boxOver(o.x - reach, o.y - reach, o.x + reach, o.y + reach, [&](float x, float y) {
        V2 p{x, y};
        float r = len(p - o);
        V2 shine = o + V2{-radius * 0.3f, -radius * 0.35f};
        Color col = mix(light, dark, smooth(0, radius * 1.6f, len(p - shine)));
        col = mix(col, hex(0xffffff), gauss(len(p - shine), radius * 0.2f) * 0.7f);
        // Marks are drawn in a space where the orb's edge is at 20, whatever its radius: at radius
        // 46, a point 23 pixels out becomes 10. Mixing the mark into the colour before the
        // coverage is applied clips it to the orb.
        col = mix(col, hex(0xffffff), mark((p - o) * (20 / radius)));
        Rgba body = paint(col, cover(r - radius, 1.3f));
        return stack(body, paint(glow, halo(r - radius, radius * 0.25f, reach - radius) * 0.6f));
    });
}

float clockFace(V2 p) {
    // A band from 16 to 18 units, just inside the orb's edge at 20.
    float ring = std::fabs(len(p) - 17) - 1.0f;
    float hands =
        std::min(sdSegment(p, {0, 0}, {0, -11}, 1.6f), sdSegment(p, {0, 0}, {8, 0}, 1.6f));
    return cover(std::min(ring, hands)) * 0.95f;
}

// Two strokes meet at (dx + 4, 0), which puts the points of the chevrons at x = 2 - 4 = -2 and 5 +
// 4 = 9. The outer ring has half strength, and max keeps overlaps from adding up.
float chevrons(V2 p) {
    float d = 1e9f;
    for (float dx : {-6.0f, 5.0f})
        d = std::min({d, sdSegment(p, {dx - 4, -8}, {dx + 4, 0}, 2.2f),
                      sdSegment(p, {dx + 4, 0}, {dx - 4, 8}, 2.2f)});
    return std::max(cover(d) * 0.95f, cover(std::fabs(len(p) - 17) - 1.0f) * 0.5f);
}

// The two triangles touch at the centre to form the neck; the caps cover their wide ends.
float hourglass(V2 p) {
    float glass = std::min(sdPolygon(p, {{-8, -10}, {8, -10}, {0, 0}}),
                           sdPolygon(p, {{0, 0}, {8, 10}, {-8, 10}}));
    float caps = std::min(sdBox(p, {0, -11}, {10, 1.4f}, 1), sdBox(p, {0, 11}, {10, 1.4f}, 1));
    return std::max(cover(std::min(glass, caps)) * 0.95f,
                    cover(std::fabs(len(p) - 17) - 1.0f) * 0.5f);
}

// The player: a small bright body with a soft halo.
void playerAt(Canvas& c, V2 o, float radius) {
    c.boxAdd(o.x - radius * 4, o.y - radius * 4, o.x + radius * 4, o.y + radius * 4,
             [&](float x, float y) {
                 float r = len(V2{x, y} - o);
                 // Body and halo add up to more than 1 in the middle, hence the clamp.
                 return paint(hex(0xfff4d8),
                              clamp01(cover(r - radius) + gauss(r, radius * 1.8f) * 0.5f));
             });
}

// A dotted arc from a to b bending by `bend`, with an arrow head at b.
void arrow(Canvas& c, V2 a, V2 b, float bend, Color col) {
    V2 mid = (a + b) * 0.5f, d = b - a;
    // The control point is pulled sideways, and the curve passes halfway towards it. In portalTip
    // it is (146, 156), so the arc passes (137, 138) where the straight line has (128, 120).
    V2 ctrl = mid + V2{-d.y, d.x} * bend;
    auto at = [&](float t) {
        return a * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + b * (t * t);
    };
    // Starts at 1 and stops at 9 to leave both ends free, one of them for the head.
    for (int i = 1; i < 10; ++i) {
        V2 p = at(float(i) / 10);
        c.boxOver(p.x - 6, p.y - 6, p.x + 6, p.y + 6, [&](float x, float y) {
            return paint(col, cover(sdCircle({x, y}, p, 3.2f)));
        });
    }
    // The head follows the last stretch of the curve rather than the line from a to b. The lower
    // bound on the length avoids a division by zero when the two points coincide.
    V2 tip = at(1), back = at(0.86f);
    V2 dir = (tip - back) * (1 / std::max(len(tip - back), 1e-3f));
    V2 side{-dir.y, dir.x};
    std::vector<V2> head = {tip + dir * 6, tip - dir * 12 + side * 10, tip - dir * 12 - side * 10};
    // The rear corners lie about 15.6 pixels from the tip, so this box holds the head at any
    // angle.
    c.boxOver(tip.x - 20, tip.y - 20, tip.x + 20, tip.y + 20, [&](float x, float y) {
        return paint(col, cover(sdPolygon({x, y}, head)));
    });
}

void portalAt(Canvas& c, V2 o, float radius, uint32_t seed) {
    c.boxOver(o.x - radius, o.y - radius, o.x + radius, o.y + radius, [&](float x, float y) {
        V2 p = V2{x, y} - o;
        float u = len(p) / radius;
        // atan2 jumps by a full turn on the left side; times 3 that is still whole turns, so sine
        // and cosine show no seam. The factor sets the number of arms and must stay a whole
        // number. The root term winds them more tightly near the centre.
        float spiral = std::atan2(p.y, p.x) * 3 + 7.5f * std::sqrt(u);
        float n = fbm(std::cos(spiral) * 2.2f, std::sin(spiral) * 2.2f, u * 6, seed, 4);
        float arms = std::pow(0.5f + 0.5f * std::sin(spiral + (n - 0.5f) * 3), 2.0f);
        float eye = gauss(u, 0.16f);
        float i = clamp01((arms * (0.35f + 0.9f * n) + 0.18f) * smooth(1, 0.55f, u) + eye);
        Color col = mix(hex(0x3a0a6a), hex(0xd080ff), clamp01(arms * n * 1.6f + eye));
        // Fades to nothing at u = 1, where the circle touches its box, so no straight edges show.
        return paint(mix(col, hex(0xffffff), eye * 0.8f), i * smooth(1, 0.92f, u));
    });
}

void clockTip(Canvas& c) {
    // The large orbs stand 100 pixels apart with radii of 46, so 8 pixels separate their bodies
    // while their glows overlap. The glows just reach the sides of the canvas: 178 + 46 * 1.7 =
    // 256.2.
    orbAt(c, {78, 128}, 46, hex(0xa05a08), hex(0xffd860), hex(0xffb020), chevrons);
    orbAt(c, {178, 128}, 46, hex(0x046a80), hex(0x70f0ff), hex(0x20d0ff), hourglass);
    orbAt(c, {128, 42}, 22, hex(0x505a70), hex(0xe8eefc), hex(0xc0d0ff), clockFace);
}

void portalTip(Canvas& c) {
    portalAt(c, {62, 170}, 52, 31u);
    portalAt(c, {194, 86}, 52, 47u);
    // Both ends lie inside the portals, about 40 and 30 pixels from their centres, so the arrow
    // has to be painted after them.
    arrow(c, {88, 140}, {168, 100}, 0.45f, hex(0xf4eedc));
    playerAt(c, {40, 214}, 7);
}

void sphereTip(Canvas& c) {
    V2 o{128, 128};
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        float rim = gauss(r - 104, 3.5f);
        float fill = 0.22f * smooth(106, 60, r);
        Color col = mix(hex(0x2a5ad0), hex(0xa8d0ff), clamp01(rim));
        // The outer fade ends at 112, short of the 128 pixels to the canvas edge, so the rim's
        // glow is not cut off.
        return paint(col, clamp01(rim * 0.9f + fill) * smooth(112, 106, r));
    });
    // The hole at the heart of the planet.
    c.boxOver(96, 96, 160, 160, [&](float x, float y) {
        float r = len(V2{x, y} - o);
        return stack(paint(hex(0x000000), cover(r - 18, 1.5f)),
                     paint(hex(0xffc070), gauss(r - 20, 2.5f) * 0.9f));
    });
    // The hidden light, showing now that the player is inside.
    V2 light{170, 84};
    c.boxAdd(light.x - 40, light.y - 40, light.x + 40, light.y + 40, [&](float x, float y) {
        V2 p = V2{x, y} - light;
        float r = len(p);
        // Each term is bright along one axis, and together they form a cross. The fade reaches
        // zero at 34, inside the box of 40.
        float rays = (std::exp(-std::fabs(p.x) / 1.6f) + std::exp(-std::fabs(p.y) / 1.6f)) * 0.5f *
                     smooth(34, 6, r);
        return paint(hex(0xffffff), clamp01(cover(r - 9) + gauss(r, 16) * 0.6f + rays));
    });
    // About 60 pixels from the centre, well within the rim at 104, because the tip shows the
    // player inside.
    playerAt(c, {92, 176}, 7);
}

void waveTip(Canvas& c) {
    V2 o{150, 118};
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        float a = std::atan2(p.y, p.x);
        // Noise is read on a circle rather than by angle, so the rings close without a seam. All
        // three share the wobble and bend together.
        float wobble = (fbm(std::cos(a) * 3, std::sin(a) * 3, 0.5f, 41u, 4) - 0.5f) * 5;
        float rings = 0;
        for (float at : {34.0f, 66.0f, 98.0f})
            rings += gauss(r - at + wobble, 3.2f) * (1.15f - at / 140);
        float veil = 0.14f * smooth(104, 20, r);
        Color col = mix(hex(0xffffff), hex(0xff7088), smooth(20, 100, r));
        return paint(col, clamp01(rings + veil) * smooth(112, 104, r));
    });
    // A warning mark at the source.
    std::vector<V2> sign = {{150, 98}, {171, 134}, {129, 134}};
    c.boxOver(120, 90, 180, 140, [&](float x, float y) {
        V2 p{x, y};
        // Taking 2 off the distance grows the triangle by two pixels and rounds its corners.
        float tri = sdPolygon(p, sign) - 2;
        float bar =
            std::min(sdSegment(p, {150, 109}, {150, 122}, 2.4f), sdCircle(p, {150, 128}, 2.6f));
        return paint(mix(hex(0xffd040), hex(0x3a1020), cover(bar)), cover(tri));
    });
    // About 150 pixels from the source, so the player stands outside the waves, which end at 112.
    playerAt(c, {34, 214}, 7);
}

} // namespace

void addTipPictures(Jobs& jobs) {
    image(jobs, "UI/tip_clock", kSize, kSize, clockTip);
    image(jobs, "UI/tip_portal", kSize, kSize, portalTip);
    image(jobs, "UI/tip_sphere", kSize, kSize, sphereTip);
    image(jobs, "UI/tip_wave", kSize, kSize, waveTip);
}

} // namespace assetgen
