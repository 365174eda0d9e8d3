// Pictures of the main menu: the ring that marks the chosen level.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/shapes.h"
#include <cmath>

namespace assetgen {

namespace {

// A warm golden ring with a soft glow inside and out, so it reads over light and dark planets.
void selectRing(Canvas& c) {
    V2 o{float(c.width()) * 0.5f, float(c.height()) * 0.5f};
    float radius = float(c.width()) * 0.5f - 40;
    c.fillOver([&](float x, float y) {
        float r = len(V2{x, y} - o);
        float ring = std::fabs(r - radius) - 7;
        Color gold = mix(hex(0xfff2c0), hex(0xe0a040), clamp01((y - o.y + radius) / (2 * radius)));
        Rgba band = paint(gold, cover(ring, 1.4f));
        Rgba glow = paint(hex(0xffd070), halo(ring, 10, 34) * 0.7f);
        return stack(band, glow);
    });
}

} // namespace

void addMenuArt(Jobs& jobs) {
    image(jobs, "UI/select_ring", 512, 512, selectRing);
}

} // namespace assetgen
