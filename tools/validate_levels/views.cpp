/*
 * Applies a screen size, runs one frame of a sixtieth of a second and then reads the main camera's
 * view; without a camera `out` stays unchanged.
 */
#include "tools/validate_levels/views.h"
#include "engine/render/camera.h"
#include "engine/world/world.h"

namespace levelcheck {

bool FrameAt(eng::World& world, const ScreenSize& size, View& out) {
    world.setScreenSize({size.w, size.h});
    world.frame(1.0f / 60);
    eng::Camera* cam = eng::Camera::main(world);
    if (!cam) return false;
    out = {size.aspect, cam->object().position().xy(), cam->halfExtents()};
    return true;
}

} // namespace levelcheck
