// The danger wave and the warning glow of the timed boundary.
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

} // namespace

void addHazardSprites(Jobs& jobs) {
    image(jobs, "Sprites/wave", 256, 256, waveRing);
}

} // namespace assetgen
