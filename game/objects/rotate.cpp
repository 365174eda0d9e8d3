/*
 * Adds a fixed step to the object's local rotation each tick, negative for clockwise, and holds
 * still while the time scale is 0.1 or less.
 */
#include "game/objects/rotate.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"

namespace game {

void Rotate::describe(eng::TypeBuilder<Rotate>& t) {
    t.field("rotateSpeed", &Rotate::rotateSpeed).field("clockwise", &Rotate::clockwise);
}

void Rotate::tick() {
    if (world().time().timeScale <= 0.1f) return;
    object().localRotation += clockwise ? -rotateSpeed : rotateSpeed;
}

} // namespace game
