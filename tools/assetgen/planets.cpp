// Planet pictures: value-noise textured spheres, lit from the upper left.
#include "tools/assetgen/planets.h"

#include "tools/assetgen/jobs.h"
#include "tools/assetgen/noise.h"

#include <array>
#include <string>

namespace assetgen {

namespace {

// In view space x points right, y up and z towards the viewer; drawPlanet flips the screen's y to
// get there.
struct V3 {
    float x, y, z;
};
float dot3(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Needs a vector of non-zero length, since it divides by that length unchecked.
V3 norm3(V3 a) {
    float l = std::sqrt(dot3(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// Turns the view normal into the planet's own frame: axial tilt about z, then spin about y.
V3 toBody(V3 n, float tilt, float spin) {
    // Both steps are plain rotations, so a unit normal stays a unit direction, which the latitude
    // and crater maths in surface rely on.
    float ct = std::cos(tilt), st = std::sin(tilt);
    V3 a{n.x * ct - n.y * st, n.x * st + n.y * ct, n.z};
    float cs = std::cos(spin), ss = std::sin(spin);
    return {a.x * cs + a.z * ss, a.y, -a.x * ss + a.z * cs};
}

float fbm3(V3 s, float f, uint32_t seed, int oct) {
    return fbm(s.x * f, s.y * f, s.z * f, seed, oct);
}

// specular is multiplied by Extra::wet, which surface raises for chapters 0 and 3 alone, so a
// value on another chapter would have no effect.
struct Look {
    Color atmosphere;
    float atmosphereStrength;
    float tilt, spin;
    float specular;
};

// The chapter numbers must match the cases in surface. Both switches treat 8 and anything out of
// range as the default.
Look lookOf(int chapter) {
    switch (chapter) {
    case 0:
        return {hex(0xffc890), 0.55f, 0.3f, 0.9f, 0.3f};
    case 1:
        return {hex(0xb0a8a0), 0.08f, 0.05f, 0.4f, 0};
    case 2:
        return {hex(0xffe0a0), 0.75f, 0.1f, 0.2f, 0};
    case 3:
        return {hex(0x70b0ff), 0.7f, 0.4f, 2.1f, 0.45f};
    case 4:
        return {hex(0xffa080), 0.3f, 0.44f, 1.2f, 0};
    case 5:
        return {hex(0xffe0c0), 0.35f, 0.05f, 0.6f, 0};
    case 6:
        return {hex(0xffe8b8), 0.3f, -0.26f, 0.0f, 0};
    case 7:
        // A tilt of 1.45 radians is about 83 degrees, so the bands, which follow the body's
        // latitude, stand almost upright on the screen.
        return {hex(0xa0f0ff), 0.6f, 1.45f, 0.0f, 0};
    default:
        return {hex(0x6090ff), 0.6f, 0.5f, 0.3f, 0};
    }
}

// Returns a brightness offset, summed over overlapping craters. The generator restarts from the
// seed on each call, so all pixels see the same 46 craters; changing the number or order of draws
// in the loop moves them.
float crater(V3 s, uint32_t seed) {
    Rng rng(seed);
    float shade = 0;
    for (int i = 0; i < 46; ++i) {
        V3 c = norm3({rng.range(-1, 1), rng.range(-1, 1), rng.range(-1, 1)});
        // Cubing favours small craters: a draw of 0.5 gives 0.04 + 0.22 * 0.125 = 0.0675 radians,
        // while the largest approach 0.26.
        float size = 0.04f + 0.22f * std::pow(rng.unit(), 3.0f);
        // Angular distance in crater radii. Rounding can push the dot product just past 1, where
        // acos would return NaN, hence the clamp.
        float d = std::acos(std::clamp(dot3(s, c), -1.0f, 1.0f)) / size;
        // The floor is darkest inside 0.6 radii and the bright rim peaks at 1.0. At 1.3 the rim
        // term is down to about 0.005, so the cut-off leaves no visible step.
        if (d < 1.3f) shade += -0.35f * smooth(1.0f, 0.6f, d) + 0.25f * gauss(d - 1.0f, 0.15f);
    }
    return shade;
}

// Bands along the latitude, stirred by noise, the gas giants' look.
float bands(V3 s, float count, float stir, uint32_t seed) {
    // sin(t * pi) repeats each time t grows by 2, and s.y spans 2 from pole to pole, so count is
    // the number of light and dark pairs.
    float t = s.y * count + stir * (fbm3(s, 3.0f, seed, 5) - 0.5f);
    return 0.5f + 0.5f * std::sin(t * kPi);
}

// What the lighting needs besides the colour: lights that glow on the night side, and how
// much of the sun the surface mirrors (oceans).
struct Extra {
    Color night{0, 0, 0};
    float wet = 0;
};

// Surface colour at body-frame direction s.
Color surface(int chapter, V3 s, Extra& extra) {
    // Latitude in radians. Antialiased rim pixels have normals slightly longer than 1, so asin
    // needs the clamp.
    float lat = std::asin(std::clamp(s.y, -1.0f, 1.0f));
    switch (chapter) {
    case 0: {
        float land = fbm3(s, 2.0f, 101u, 6);
        bool isLand = land > 0.53f;
        // Both colour ramps use 0.53 as their shoreline, the same threshold as isLand, so moving
        // the coast means changing all of them.
        Color col = isLand ? mix(hex(0x3c6e44), hex(0x9a8a5a), smooth(0.53f, 0.75f, land))
                           : mix(hex(0x163468), hex(0x2a5a9a), smooth(0.3f, 0.53f, land));
        float towns = fbm3(s, 18.0f, 103u, 3);
        if (isLand)
            extra.night = scale(hex(0xffb050), 0.9f * smooth(0.64f, 0.78f, towns));
        else
            extra.wet = 1;
        float cloud = smooth(0.55f, 0.78f, fbm3(s, 3.5f, 107u, 5));
        // Cloud hides the sea's glint; the town lights in extra.night are left as they are.
        extra.wet *= 1 - cloud;
        return mix(col, hex(0xfff4ea), cloud * 0.8f);
    }
    case 1: {
        float m = fbm3(s, 3.0f, 111u, 6);
        Color col = mix(hex(0x5e5650), hex(0xb8aca0), m);
        return scale(col, 1 + crater(s, 113u));
    }
    case 2: {
        // Just x is displaced, so the latitude term in bands is unchanged and only its stirring
        // noise shifts.
        V3 w{s.x + 0.3f * fbm3(s, 2.0f, 121u, 3), s.y, s.z};
        float b = bands(w, 3.0f, 2.4f, 123u);
        float haze = fbm3(s, 5.0f, 127u, 5);
        return mix(mix(hex(0xc8904a), hex(0xf4dca8), b), hex(0xfff0cc), haze * 0.4f);
    }
    case 3: {
        float land = fbm3(s, 1.8f, 131u, 7);
        // The noise makes the ice edge ragged: with land at 0.5 the ice starts at 1.05 radians of
        // latitude and is full at 1.2.
        float ice = smooth(1.1f, 1.25f, std::fabs(lat) + 0.1f * land);
        Color col;
        if (land > 0.54f) {
            float dry =
                smooth(0.3f, 0.7f, fbm3(s, 4.0f, 137u, 3)) * smooth(0.9f, 0.2f, std::fabs(lat));
            col = mix(mix(hex(0x3a7a34), hex(0x6a9a48), smooth(0.54f, 0.7f, land)), hex(0xc8b070),
                      dry);
        } else {
            col = mix(hex(0x123e8c), hex(0x2a7ac0), smooth(0.35f, 0.54f, land));
            extra.wet = 1 - ice;
        }
        col = mix(col, hex(0xf4f8ff), ice);
        // Stretching y makes the noise change faster across latitudes than along them, which draws
        // the clouds out into east-west streaks.
        float cloud = smooth(0.52f, 0.75f, fbm3({s.x * 1.4f, s.y * 3, s.z * 1.4f}, 2.2f, 139u, 6));
        extra.wet *= 1 - cloud;
        return mix(col, hex(0xffffff), cloud * 0.85f);
    }
    case 4: {
        float m = fbm3(s, 2.4f, 141u, 6);
        Color col = ramp(hex(0x6a2e1e), hex(0xb85a34), hex(0xe89a6a), m);
        col = scale(col, 1 + 0.6f * crater(s, 143u));
        float cap = smooth(1.25f, 1.38f, std::fabs(lat) + 0.08f * m);
        return mix(col, hex(0xfff0e8), cap);
    }
    case 5: {
        float b = bands(s, 7.0f, 1.4f, 151u);
        float fine = bands(s, 19.0f, 2.5f, 153u);
        Color col = ramp(hex(0x8a5434), hex(0xd4a478), hex(0xf4e6cc), b * 0.75f + fine * 0.25f);
        // The Great Red Spot, an oval storm south of the equator.
        float lon = std::atan2(s.x, s.z);
        // An elliptical distance that is 1 on the oval's edge, with half axes of 0.32 and 0.13
        // radians. The atan2 jump at plus or minus pi lies well away from it.
        float spot = std::hypot((lon + 0.35f) / 0.32f, (lat + 0.36f) / 0.13f);
        return mix(col, mix(hex(0xb04a2a), hex(0xe0885a), smooth(0.2f, 1, spot)),
                   smooth(1.1f, 0.8f, spot));
    }
    case 6: {
        float b = bands(s, 6.0f, 0.9f, 161u);
        float fine = bands(s, 16.0f, 1.5f, 163u);
        return ramp(hex(0xb89058), hex(0xdcc08a), hex(0xf4e6c0), b * 0.6f + fine * 0.4f);
    }
    case 7: {
        float b = bands(s, 5.0f, 0.6f, 171u);
        return mix(hex(0x7ec8d8), hex(0xb4eef4), b * 0.35f + 0.4f * fbm3(s, 2.0f, 173u, 3));
    }
    default: {
        float b = bands(s, 6.0f, 1.2f, 181u);
        Color col = mix(hex(0x1e3aa8), hex(0x3a6ee0), b);
        float lon = std::atan2(s.x, s.z);
        float spot = std::hypot((lon - 0.5f) / 0.3f, (lat + 0.4f) / 0.12f);
        col = mix(col, hex(0x10206a), smooth(1.0f, 0.6f, spot));
        float streak = smooth(0.62f, 0.8f, fbm3({s.x * 0.6f, s.y * 6, s.z * 0.6f}, 2.5f, 183u, 4));
        return mix(col, hex(0xe8f0ff), streak * 0.8f);
    }
    }
}

// Radians on the screen. It raises the right-hand side, the same way as the tilt lookOf gives
// chapter 6, so change the two together.
constexpr float kRingTilt = -0.32f;
constexpr float kRingFlat = 0.28f;

// Saturn's rings in planet radii: bright bands with the Cassini gap.
float ringDensity(float rho) {
    if (rho < 1.3f || rho > 2.15f) return 0;
    // The two sines keep d between 0.1 and 1.0 before the edges and the gap are cut.
    float d = 0.55f + 0.25f * std::sin(rho * 60) + 0.2f * std::sin(rho * 23 + 1);
    d *= smooth(1.3f, 1.4f, rho) * smooth(2.15f, 2.05f, rho);
    d *= 1 - smooth(0.03f, 0.0f, std::fabs(rho - 1.86f));
    return clamp01(d);
}

// Paints one half of the rings per call, so that drawPlanet can put the sphere between them. The
// box reaches 2.2 radii, just past the 2.15 where ringDensity ends.
void drawRings(Canvas& c, V2 o, float r, float brightness, bool front) {
    float reach = r * 2.2f;
    c.boxOver(o.x - reach, o.y - reach, o.x + reach, o.y + reach, [&](float x, float y) {
        V2 q = rotate(V2{x - o.x, y - o.y}, -kRingTilt);
        // Screen y points down, so the lower half is the front. Pixels exactly on the dividing
        // line go to the back pass and are not drawn twice.
        if ((q.y > 0) != front) return Rgba{};
        // Dividing by kRingFlat undoes the foreshortening: a point 0.42 r along the short axis
        // lies at 1.5 planet radii.
        float rho = std::hypot(q.x, q.y / kRingFlat) / r;
        float d = ringDensity(rho);
        // The planet's shadow falls on the far side of the rings.
        float shade = q.x > 0 && q.y < 0 && std::fabs(q.x) < r * 1.1f ? 0.45f : 1.0f;
        Color col = scale(mix(hex(0xa89068), hex(0xf0e0b8), d), shade * brightness);
        return paint(col, d * 0.9f);
    });
}

} // namespace

void drawPlanet(Canvas& c, int chapter, V2 o, float r, float brightness) {
    Look look = lookOf(chapter);
    if (chapter == 6) drawRings(c, o, r, brightness, false);
    // Fixed in view space. toBody turns only the surface lookup, so tilt and spin never move the
    // light.
    const V3 light = norm3({-0.6f, 0.45f, 0.66f});
    // Matches the 1.18 at which the atmosphere fades to zero, so the glow does not end in a square
    // edge.
    float reach = r * 1.18f;
    c.boxOver(o.x - reach, o.y - reach, o.x + reach, o.y + reach, [&](float x, float y) {
        float px = (x - o.x) / r, py = -(y - o.y) / r;
        float d = std::sqrt(px * px + py * py);
        float sunSide = clamp01(0.5f + 0.8f * (px * light.x + py * light.y) / std::max(d, 1e-3f));
        // Outer atmosphere glow.
        float air =
            look.atmosphereStrength * std::exp(-(d - 1) * 14) * sunSide * smooth(1.18f, 1.0f, d);
        // The exponential grows past 1 inside the disc, so the glow is switched off there.
        Rgba outside =
            paint(scale(look.atmosphere, brightness), clamp01(air) * (d > 1 ? 1.0f : 0.0f));
        // The edge coverage reaches zero 0.6 pixels outside the disc, so leaving at 1.5 pixels
        // saves the costly surface noise without clipping the rim.
        if (d >= 1 + 1.5f / r) return outside;
        float nz = std::sqrt(std::max(0.0f, 1 - d * d));
        V3 n{px, py, nz};
        Extra extra;
        Color base = surface(chapter, toBody(n, look.tilt, look.spin), extra);
        float lambert = dot3(n, light);
        float lit = smooth(-0.15f, 0.6f, lambert);
        // Zero at the middle of the disc and 1 at the limb, where the line of sight passes through
        // the most air.
        float fres = std::pow(1 - nz, 2.5f);
        Color col = scale(base, 0.06f + 0.94f * lit);
        col = mix(col, look.atmosphere, fres * look.atmosphereStrength * (0.25f + 0.75f * lit));
        // Town lights are full where lambert is below -0.2 and gone above 0.2, so they come on
        // across the terminator.
        col = col + scale(extra.night, 1 - smooth(-0.2f, 0.2f, lambert));
        // The half vector between the light and the viewer, who looks along (0, 0, 1).
        V3 h = norm3({light.x, light.y, light.z + 1});
        col = col + scale(hex(0xffffff),
                          look.specular * extra.wet * std::pow(std::max(dot3(n, h), 0.0f), 40));
        float edge = cover((d - 1) * r, 1.2f);
        return stack(paint(scale(col, brightness), edge), outside);
    });
    if (chapter == 6) drawRings(c, o, r, brightness, true);
}

namespace {

// Chapter 6 is smaller because its rings reach 2.15 * 112, about 241 pixels, inside the 256
// available. Chapter 0 leaves room for the house above it.
float planetRadius(int chapter) {
    return chapter == 0 ? 165.0f : chapter == 6 ? 112.0f : 200.0f;
}

// A little house with a lit window standing on top of the home world.
void homeHouse(Canvas& c, V2 o, float r) {
    // Sinking the base 6 pixels hides the globe's curve, which drops about 3.5 pixels at the
    // walls, 34 pixels from the middle.
    V2 b{o.x, o.y - r + 6};
    std::vector<V2> roof = {{b.x - 46, b.y - 52}, {b.x, b.y - 92}, {b.x + 46, b.y - 52}};
    c.boxOver(b.x - 70, b.y - 120, b.x + 70, b.y + 12, [&](float x, float y) {
        V2 p{x, y};
        float body = sdBox(p, {b.x, b.y - 28}, {34, 30}, 3);
        float top = sdPolygon(p, roof) - 2;
        float chimney = sdBox(p, {b.x + 24, b.y - 76}, {6, 13}, 1.5f);
        float house = std::min({body, top, chimney});
        float window = sdBox(p, {b.x - 12, b.y - 34}, {9, 9}, 2);
        float door = sdBox(p, {b.x + 14, b.y - 17}, {8, 17}, 3);
        float bars = std::min(sdBox(p, {b.x - 12, b.y - 34}, {1, 9}, 0),
                              sdBox(p, {b.x - 12, b.y - 34}, {9, 1}, 0));
        Color col = mix(hex(0x2a2444), hex(0x5a4468), clamp01((b.x - x) / 60 + 0.5f));
        Rgba glow = paint(hex(0xffc060), halo(window, 10, 30) * 0.55f);
        Rgba shape = paint(col, cover(house));
        Rgba lamp = paint(mix(hex(0xffe0a0), hex(0x3a2a40), cover(bars)), cover(window));
        Rgba doorway = paint(hex(0x1a1424), cover(door));
        // The topmost layer comes first. The glow lies at the bottom, so it shows around the house
        // and not over its walls.
        return stack(lamp, stack(doorway, stack(shape, glow)));
    });
}

void planetPicture(Canvas& c, int chapter) {
    V2 o{256, chapter == 0 ? 280.0f : 256.0f};
    float r = planetRadius(chapter);
    drawPlanet(c, chapter, o, r, 1);
    if (chapter == 0) homeHouse(c, o, r);
}

// The locked look: a dark, colourless silhouette with just a hint of the rim.
void lockedPicture(Canvas& c, int chapter) {
    // The finished picture is drawn on a scratch canvas first, because the recolouring needs its
    // final pixels.
    Canvas lit(c.width(), c.height());
    planetPicture(lit, chapter);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = lit.at(x, y);
            if (p.a <= 0) continue;
            // Canvas pixels hold colour already multiplied by alpha, so it is divided out before
            // measuring brightness. The skip above avoids dividing by zero.
            Color straight{p.r / p.a, p.g / p.a, p.b / p.a};
            float l = 0.3f * straight.r + 0.59f * straight.g + 0.11f * straight.b;
            Color col = mix(hex(0x22283a), hex(0x6a7290), clamp01(l * l * 0.8f));
            c.at(x, y) = paint(col, p.a);
        }
}

// A framed storybook plate: the planet on a starry night card inside a paper mat with a
// gilded line, small stars in the corners.
void illustratedPicture(Canvas& c, int chapter) {
    Canvas planet(c.width(), c.height());
    planetPicture(planet, chapter);
    V2 o{256, 256};
    const V2 cardHalf{214, 214};
    Rng rng(uint32_t(900 + chapter));
    std::vector<V2> stars;
    for (int i = 0; i < 70; ++i)
        stars.push_back({rng.range(40, 472), rng.range(40, 472)});
    std::vector<std::vector<V2>> corners;
    for (V2 k : {V2{-1, -1}, V2{1, -1}, V2{1, 1}, V2{-1, 1}})
        corners.push_back(starPolygon({o.x + k.x * 229, o.y + k.y * 229}, 4, 11, 3.5f, 0));
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float outer = sdBox(p, o, {248, 248}, 36);
        float card = sdBox(p, o, cardHalf, 22);
        Color sky = mix(hex(0x1c2862), hex(0x40306e), clamp01(y / 512));
        sky = mix(sky, hex(0x0a0e2a), smooth(140, 320, len(p - o)) * 0.6f);
        for (V2 s : stars)
            sky = mix(sky, hex(0xfff4d8), gauss(len(p - s), 1.2f));
        float grain = fbm(x / 16, y / 16, 907u, 3);
        Color paper = mix(hex(0xe8d8b4), hex(0xf8eed6), grain);
        paper = mix(paper, hex(0xb89a6a), gauss(outer, 4) * 0.5f);
        float gold = std::fabs(card - 9) - 1.6f;
        for (const auto& k : corners)
            gold = std::min(gold, sdPolygon(p, k));
        paper = mix(paper, mix(hex(0xc0903a), hex(0xf0cc70), clamp01((512 - x - y) / 512)),
                    cover(gold));
        paper = mix(paper, hex(0x7a6040), gauss(card, 1.6f) * 0.7f);
        Rgba inside = paint(sky, cover(card));
        Rgba mat = paint(paper, cover(outer, 1.2f));
        Rgba shadow = paint(hex(0x000000), halo(outer, 4, 7) * 0.45f);
        return stack(inside, stack(mat, shadow));
    });
    Canvas framed(c.width(), c.height());
    framed.stamp(planet, 256, 262, 0.72f);
    // Keep the planet inside the card.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            float k = cover(sdBox({float(x) + 0.5f, float(y) + 0.5f}, o, cardHalf, 22));
            Rgba& q = framed.at(x, y);
            // Colour is premultiplied, so all four channels shrink together; scaling alpha alone
            // would leave bright fringes.
            q = {q.r * k, q.g * k, q.b * k, q.a * k};
        }
    c.overCanvas(framed);
}

} // namespace

void addPlanets(Jobs& jobs) {
    for (int n = 0; n <= 8; ++n) {
        std::string base = "PlanetsSprite/planet-" + std::to_string(n) + "-";
        // n is captured by value, so each job keeps its own chapter whenever it runs.
        image(jobs, base + "1", 512, 512, [n](Canvas& c) { planetPicture(c, n); });
        image(jobs, base + "2", 512, 512, [n](Canvas& c) { lockedPicture(c, n); });
        image(jobs, base + "3", 512, 512, [n](Canvas& c) { illustratedPicture(c, n); });
    }
}

} // namespace assetgen
