// The level backdrops, one deep-space scene per chapter; chapter 0 is the night sky at home.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/planets.h"
#include "tools/assetgen/sky.h"

#include <string>

namespace assetgen {

namespace {

// One chapter's look: the sky's end colours, its nebula, and the planet's centre and radius in
// pixels. The centre may lie outside the picture, as in chapter 2 with x = -60, so that only part
// of the disc shows.
struct Chapter {
    Color top, bottom;
    Nebula nebula;
    V2 planetAt;
    float planetRadius;
};

Chapter chapterLook(int n) {
    auto neb = [n](unsigned dim, unsigned bright, unsigned wisp, float amount) {
        // The seed depends on the chapter, so each nebula has its own shape that repeats on every
        // run; chapter 3 gets 551.
        return Nebula{hex(dim), hex(bright), hex(wisp), amount, 2.2f, uint32_t(500 + n * 17)};
    };
    switch (n) {
    case 1:
        return {hex(0x07060a),
                hex(0x171210),
                neb(0x5a4434, 0xb07a48, 0xffd8a0, 0.8f),
                {1180, 820},
                330};
    case 2:
        return {
            hex(0x0a0806), hex(0x1c1408), neb(0x7a5618, 0xd0a040, 0xfff0b0, 0.9f), {-60, 800}, 340};
    case 3:
        return {hex(0x040814),
                hex(0x081a2a),
                neb(0x1a4a80, 0x20a0a8, 0xa0e0ff, 0.9f),
                {1240, 790},
                320};
    case 4:
        return {
            hex(0x0c0406), hex(0x1e0a0a), neb(0x7a2418, 0xd05a30, 0xffb090, 0.85f), {60, 830}, 330};
    case 5:
        return {hex(0x0a0608),
                hex(0x1c1010),
                neb(0x7a4a2a, 0xb07ab0, 0xffe0b0, 0.85f),
                {1200, 880},
                420};
    case 6:
        return {hex(0x08060e),
                hex(0x180e20),
                neb(0x6a5a38, 0x8a60a8, 0xffe8c0, 0.85f),
                {1130, 640},
                170};
    case 7:
        return {hex(0x040c10),
                hex(0x082226),
                neb(0x146a70, 0x40c0c0, 0xc0ffff, 0.85f),
                {100, 820},
                320};
    // Chapter 8 lands here, as would any number without a case of its own.
    default:
        return {hex(0x04040e),
                hex(0x0a0a26),
                neb(0x1a2a8a, 0x5a3ac8, 0xa0b0ff, 0.95f),
                {1200, 800},
                330};
    }
}

// Paints from back to front: sky, nebula, star band, stars, then the planet, which has to come
// last to cover what lies behind it.
void space(Canvas& c, int n) {
    Chapter ch = chapterLook(n);
    fillSky(c, ch.top, mix(ch.top, ch.bottom, 0.5f), ch.bottom);
    addNebula(c, ch.nebula);
    // A faint band of distant stars across the sky, like the Milky Way.
    float tilt = 0.35f + 0.1f * float(n);
    c.fillAdd([&](float x, float y) {
        // The signed distance from a line through the picture's centre (640, 360), turned by tilt.
        // The band is brightest where this is zero and fades to both sides.
        float d = (y - 360) * std::cos(tilt) - (x - 640) * std::sin(tilt);
        float i = gauss(d, 110) * fbm(x / 40, y / 40, uint32_t(n * 3 + 1), 4) * 0.06f;
        // Zero alpha makes this pure light: add raises the colour and leaves the coverage as it
        // was.
        return Rgba{i, i, i * 1.1f, 0};
    });
    addStars(c, uint32_t(40 + n), 1500, 720, 1.0f);
    // The centre is 140 pixels left of the picture, so only the glow's outer part reaches in.
    if (n == 1) addGlow(c, {-140, 160}, 900, hex(0xffc880), 0.55f);
    drawPlanet(c, n, ch.planetAt, ch.planetRadius, 0.42f);
}

// Shared by the painted moon and the separate sprite so that their colours match.
constexpr Color kMoonTint = hex(0xffe0b0);

// Curtains at the sides, hills and roofs below: the sky seen from a child's bedroom. The play
// levels set the moon as a sprite of its own, where their interface leaves room for it.
void homeSky(Canvas& c, bool moon) {
    fillSky(c, hex(0x0a1030), hex(0x32225a), hex(0xb06a58));
    c.fillAdd([](float, float y) {
        float i = smooth(360, 720, y) * 0.25f;
        return Rgba{i, i * 0.6f, i * 0.3f, 0};
    });
    addNebula(c, {hex(0x2a2a70), hex(0x6a3a8a), hex(0xd0b0ff), 0.35f, 1.6f, 700u});
    addStars(c, 60u, 900, 560, 1.0f);
    if (moon) drawMoon(c, {1010, 150}, 58, kMoonTint);
    float w = float(c.width());
    // Soft clouds near the horizon, lit warm from below.
    c.fillOver([&](float x, float y) {
        // Dividing x by 260 but y by 70 stretches the noise sideways, which gives long, flat
        // clouds.
        float n = fbm(x / 260, y / 70, 703u, 5);
        float band = gauss(y - 470, 70);
        float a = smooth(0.5f, 0.75f, n) * band * 0.55f;
        return paint(mix(hex(0x5a3a6a), hex(0xf0a070), smooth(420, 560, y)), a);
    });
    // The fixed seed gives the same town on every run.
    Rng rng(705);
    struct House {
        V2 at;
        float size;
        bool lit;
    };
    std::vector<House> houses;
    // Each house draws its height, size and light in that order, since braced initialisers run
    // left to right, and the step to the next x draws again. Adding or reordering draws changes
    // every later house.
    for (float x = 150; x < w - 130; x += rng.range(60, 200))
        houses.push_back({{x, 648 + rng.range(-10, 10)}, rng.range(18, 34), rng.unit() < 0.75f});
    // Every pixel here walks the whole list of houses, so the work is limited to the rows from 520
    // down.
    c.boxOver(0, 520, w, 720, [&](float x, float y) {
        V2 p{x, y};
        // Ridge height minus y is negative below the ridge, the same sign the shape distances have
        // inside. Min can therefore join the near hill and the houses into one silhouette.
        float far = (590 + 30 * std::sin(x / 210) + 25 * fbm(x / 120, 2, 707u, 4)) - y;
        float near = (660 + 20 * std::sin(x / 160 + 2) + 12 * fbm(x / 80, 5, 709u, 3)) - y;
        // Starts far away, so the first house always replaces it and a town without lit windows
        // shows no light.
        float roofs = 1e9f, windows = 1e9f;
        for (const House& h : houses) {
            V2 at = h.at;
            float s = h.size;
            float body = sdBox(p, {at.x, at.y}, {s, s * 0.7f}, 2);
            // A triangle whose eaves overhang the walls. For a house of size 20 at y 648 the eaves
            // lie at 636 and the peak at 618.
            float roof = sdPolygon(p, {{at.x - s * 1.15f, at.y - s * 0.6f},
                                       {at.x, at.y - s * 1.5f},
                                       {at.x + s * 1.15f, at.y - s * 0.6f}});
            roofs = std::min({roofs, body, roof});
            if (h.lit)
                windows = std::min(windows, sdBox(p, {at.x - s * 0.35f, at.y - s * 0.1f},
                                                  {s * 0.18f, s * 0.2f}, 1));
        }
        Rgba hills = paint(hex(0x2a1a3e), cover(far, 1.5f));
        Rgba town = paint(hex(0x140c1e), cover(std::min(near, roofs), 1.2f));
        Rgba lights = paint(hex(0xffc870), cover(windows));
        Rgba glow = paint(hex(0xffb060), halo(windows, 6, 18) * 0.35f);
        // The first argument lies on top: windows over their glow, over the town, over the far
        // hills.
        return stack(lights, stack(glow, stack(town, hills)));
    });
    c.fillOver([&](float x, float y) {
        // Measuring from the nearer side lets one formula draw both curtains.
        float edge = std::min(x, w - x);
        // The phase shift on the right half keeps the two curtains from being mirror images.
        float wave = 14 * std::sin(y / 90 + (x < w / 2 ? 0 : 2));
        float curtain = cover(edge - (90 + wave + 40 * smooth(300, 720, y)), 2);
        float folds = 0.5f + 0.5f * std::sin(edge / 9 + y / 400);
        Color col = mix(hex(0x1a0e22), hex(0x46244a), folds * smooth(0, 140, edge));
        float shade = gauss(edge - 100 - wave, 30) * 0.4f;
        // The shadow is weighted by what the curtain leaves open, so it darkens only the view
        // beside it.
        return stack(paint(col, curtain), paint(hex(0x000000), shade * (1 - curtain)));
    });
}

// The home sky's moon on its own: its face and a glow that fades out before the edge.
void moon(Canvas& c) {
    V2 o{float(c.width()) / 2, float(c.height()) / 2};
    float reach = float(c.width()) / 2;
    c.fillOver([&](float x, float y) {
        // Distance as a share of half the width: 1 at the middle of each side and more in the
        // corners, where the last factor has brought the glow to zero.
        float r = len(V2{x, y} - o) / reach;
        return paint(kMoonTint, 0.5f * (0.6f * std::exp(-r * r * 6) + 0.4f * std::exp(-r * 4)) *
                                    smooth(1, 0.6f, r));
    });
    drawMoonDisc(c, o, reach * 0.4f, kMoonTint);
}

} // namespace

void addBackgrounds(Jobs& jobs) {
    image(jobs, "Backgrounds/space-0", 1280, 720, [](Canvas& c) { homeSky(c, true); });
    image(jobs, "Backgrounds/home-sky", 1280, 720, [](Canvas& c) { homeSky(c, false); });
    image(jobs, "Sprites/moon", 256, 256, moon);
    // n is captured by value because the stored job can run after the loop variable is gone.
    for (int n = 1; n <= 8; ++n)
        image(jobs, "Backgrounds/space-" + std::to_string(n), 1280, 720,
              [n](Canvas& c) { space(c, n); });
}

} // namespace assetgen
