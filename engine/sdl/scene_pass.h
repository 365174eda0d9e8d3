#pragma once
#include "engine/base/math.h"
#include "engine/world/draw_list.h"
#include <SDL.h>
#include <vector>

namespace eng {
class Camera;
}

namespace eng::sdl {

class DrawOps;
class TextureCache;

// How world units land on the current render target.
struct View {
    Vec2 eye;        // world point at the centre
    Vec2 centre;     // target pixels of that point
    float ppu = 100; // target pixels per world unit
    Vec2 target;     // target size in pixels

    static View of(const Camera& camera, Vec2 targetSize);
    View scaled(float factor) const;
    Vec2 toPixels(Vec3 world) const {
        return {centre.x + (world.x - eye.x) * ppu, centre.y - (world.y - eye.y) * ppu};
    }
};

// Draws the list onto the current target. `additive` draws every sprite adding its light,
// as the glow pass wants.
void drawScene(DrawOps& r, TextureCache& textures, const std::vector<Drawable>& list,
               const View& view, bool additive);

} // namespace eng::sdl
