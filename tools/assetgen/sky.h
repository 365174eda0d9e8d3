#pragma once
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/shapes.h"

// Night-sky pieces shared by the level backdrops and the story scenes.
namespace assetgen {

// Opaque vertical gradient through three colours (top, middle, bottom).
void fillSky(Canvas& c, Color top, Color middle, Color bottom);

struct Nebula {
    Color dim, bright, wisp;
    float amount = 1; // overall strength
    float scale = 1;  // noise features per 720 pixels
    uint32_t seed = 1;
};
// Domain-warped clouds with filaments and dark dust lanes, added onto the picture.
void addNebula(Canvas& c, const Nebula& n);

// A star field above the line y = maxY, fading out towards it.
void addStars(Canvas& c, uint32_t seed, int count, float maxY, float brightness);

// A soft, lightly mottled full moon with its glow.
void drawMoon(Canvas& c, V2 centre, float radius, Color tint);
// The moon's face alone, without its glow.
void drawMoonDisc(Canvas& c, V2 centre, float radius, Color tint);

// A wide soft glow added onto the picture (sun glare, lamp light).
void addGlow(Canvas& c, V2 centre, float radius, Color color, float strength);

} // namespace assetgen
