#pragma once
#include "engine/assets/assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include <memory>

namespace eng {

// A sprite stretched over the element's rectangle, tinted by its colour. No sprite draws a
// plain rectangle of the colour. A filled image shows only fillAmount of itself.
class Image : public Graphic {
  public:
    static void describe(TypeBuilder<Image>& t);
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1; // 0..1
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true; // radial fills

    // Sizes the element to the sprite's pixels (one canvas unit per pixel at 100 pixels per
    // unit), its anchors drawn together at anchorMin.
    void setNativeSize();
    // Where the whole sprite goes, in the element's own space: the rectangle, narrowed to the
    // sprite's aspect and centred when preserveAspect is set.
    Rect drawRect();

    // A linear fill's visible part: the area in the element's own space and the matching part
    // of the sprite (0..1 from its lower-left corner). Unfilled and radial images give the
    // whole drawRect and sprite.
    struct Part {
        Rect area;
        Rect uv;
    };
    Part visiblePart();
    // A radial fill's wedge: it starts at this angle (degrees, counter-clockwise from +x) and
    // sweeps this far (negative is clockwise).
    float radialStartDegrees() const;
    float radialSweepDegrees() const;
};

} // namespace eng
