// Small marks of the story screens: the diary badge's new-entry dot.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

// A red dot with a light rim and a soft shine at its top left.
void newEntryDot(Canvas& c) {
    V2 o{float(c.width()) * 0.5f, float(c.height()) * 0.5f};
    float r = float(c.width()) * 0.5f - 4;
    c.fillOver([&](float x, float y) {
        float d = sdCircle({x, y}, o, r);
        Color col = mix(hex(0xff5a4a), hex(0xc0221a), clamp01((y - (o.y - r)) / (2 * r)));
        col = mix(col, hex(0xffffff),
                  gauss(sdCircle({x, y}, {o.x - r * 0.35f, o.y - r * 0.4f}, r * 0.2f), r * 0.25f) *
                      0.6f);
        col = mix(col, hex(0xffe0d0), gauss(d + 2, 1.6f) * 0.8f);
        return paint(col, cover(d, 1.2f));
    });
}

} // namespace

void addStoryUi(Jobs& jobs) {
    image(jobs, "UI/red_dot", 64, 64, newEntryDot);
}

} // namespace assetgen
