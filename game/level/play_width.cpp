/*
 * Sets the main camera's smallest half width while the level is enabled, 7.2 for the default width
 * of 14.4.
 */
#include "game/level/play_width.h"
#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/world/world.h"

namespace game {

void PlayWidth::describe(eng::TypeBuilder<PlayWidth>& t) {
    t.field("width", &PlayWidth::width);
}

void PlayWidth::onEnabled() {
    camera = eng::Camera::main(world());
    if (camera) camera->minHalfWidth = width / 2;
}

// Resets the camera only if it still holds this level's value, so a width set since by other code
// survives.
void PlayWidth::onDisabled() {
    // The menu (and the next level) frame themselves.
    if (camera && camera->minHalfWidth == width / 2) camera->minHalfWidth = 0;
    camera.reset();
}

} // namespace game
