/*
 * Holds an object at the top left of the main camera's view by working out its position again
 * every late tick.
 */
#include "game/objects/view_corner.h"
#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/world/world.h"

namespace game {

void ViewCorner::describe(eng::TypeBuilder<ViewCorner>& t) {
    t.field("inset", &ViewCorner::inset);
}

void ViewCorner::onStarted() {
    lateTick();
}

void ViewCorner::lateTick() {
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam) return;
    eng::Vec2 c = cam->object().position().xy(), half = cam->halfExtents();
    eng::Vec3 at = object().position();
    // For a camera at (0, 0) with half extents (8, 5), the default inset gives (-7.1, 4.45). The
    // object keeps its own z, and so its depth.
    object().setPosition({c.x - half.x + inset.x, c.y + half.y - inset.y, at.z});
    object().setRotation(0);
}

} // namespace game
