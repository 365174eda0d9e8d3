#pragma once
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/shapes.h"

#include <array>
#include <functional>

// Pieces for the storybook scenes: silhouettes of people and furniture, lit rims, paper.
namespace assetgen {

using Sdf = std::function<float(V2)>;

struct Box {
    float x0, y0, x1, y1;
};

// Paints a shape in one colour with a thin rim of light on the side facing `light`.
void silhouette(Canvas& c, Box box, const Sdf& shape, Color color, Color rim = {},
                float rimAmount = 0, V2 light = {0, -1});

enum class Pose { Stand, PointUp, Wave, ReachDown, Sit, SitReading, Hug };

// A person built from rounded limbs. `feet` is the ground point, `height` in pixels,
// `facing` +1 to the right or -1 to the left; children have a larger head and a tuft of hair.
struct Figure {
    V2 head;
    float headRadius;
    V2 neck, hip;
    float shoulders, waist;
    std::array<V2, 3> armA, armB, legA, legB;
    float arm, leg;
    bool child;
    float sd(V2 p) const;
    Box bounds() const;
};
Figure person(V2 feet, float height, float facing, Pose pose, bool child);

void drawFigure(Canvas& c, const Figure& f, Color color, Color rim, float rimAmount, V2 light);

// A soft darkening towards the corners and a faint paper mottle, the storybook finish.
void storybookFinish(Canvas& c, float vignette, uint32_t seed);

} // namespace assetgen
