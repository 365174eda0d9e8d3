#pragma once
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

// Paints the planet of a chapter (0 = the child's home world, 1..8 = Mercury..Neptune) with
// its lighting and atmosphere, Saturn with its rings. `brightness` dims it for backdrops.
void drawPlanet(Canvas& c, int chapter, V2 centre, float radius, float brightness);

} // namespace assetgen
