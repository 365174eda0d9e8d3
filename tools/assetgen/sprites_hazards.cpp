// The danger wave, and the seam where two gravity fields meet.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

// A bright rim with a faint veil inside: the front of a wave reads at a glance, the area it
// already covers only just.
void waveRing(Canvas& c) {
    V2 o{float(c.width()) * 0.5f, float(c.height()) * 0.5f};
    float reach = float(c.width()) * 0.5f - 2;
    c.fillOver([&](float x, float y) {
        V2 p = V2{x, y} - o;
        float r = len(p);
        float a = std::atan2(p.y, p.x);
        float wobble = (fbm(std::cos(a) * 3, std::sin(a) * 3, 0.5f, 41u, 4) - 0.5f) * 6;
        float rim = gauss(r - (reach - 8) + wobble, 5);
        float veil = 0.16f * smooth(reach - 4, reach * 0.2f, r) * smooth(0, reach * 0.5f, r);
        float i = clamp01(rim + veil) * smooth(reach, reach - 3, r);
        return paint(mix(hex(0xFFFFFF), hex(0xFFD6DC), smooth(reach * 0.5f, reach, r)), i);
    });
}

// Where two gravity fields overlap (circles of 3.6 units, 5.8 apart): a faint lens with a
// brighter rim, the place where one field hands the player over to the next.
void fieldSeam(Canvas& c) {
    const float r = 3.6f, half = 2.9f;
    const float w = 2 * r - 2 * half, h = 2 * std::sqrt(r * r - half * half);
    float sx = w / float(c.width()), sy = h / float(c.height());
    c.fillOver([&](float x, float y) {
        V2 p{x * sx - w / 2, y * sy - h / 2};
        float d = std::max(len(p - V2{-half, 0}), len(p - V2{half, 0})) - r;
        float rim = gauss(d, 0.035f);
        float fill = d < 0 ? 0.18f : 0;
        return paint(hex(0xFFFFFF), clamp01(rim + fill));
    });
}

} // namespace

void addHazardSprites(Jobs& jobs) {
    image(jobs, "Sprites/wave", 256, 256, waveRing);
    image(jobs, "Sprites/field_seam", 96, 292, fieldSeam);
}

} // namespace assetgen
