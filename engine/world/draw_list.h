#pragma once
#include <vector>

namespace eng {
class World;
class SpriteRenderer;
class TrailRenderer;
} // namespace eng

namespace eng::sdl {

// One thing the camera draws: a sprite or a trail.
struct Drawable {
    SpriteRenderer* sprite = nullptr;
    TrailRenderer* trail = nullptr;
    int sortingOrder = 0;
    float z = 0;
};

// Every active, enabled sprite and trail of the scene in the order they are drawn: by
// sortingOrder, then from far (large z) to near, then in scene order.
std::vector<Drawable> collectDrawables(const World& world);

} // namespace eng::sdl
