/*
 * Turns the object around its target by a fixed angle each tick, reading the pivot's position
 * afresh, and does nothing without a target or at a time scale of 0.1 or less.
 */
#include "game/objects/rotate_at.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"

namespace game {

void RotateAt::describe(eng::TypeBuilder<RotateAt>& t) {
    t.field("rotateSpeed", &RotateAt::rotateSpeed)
        .field("target", &RotateAt::target)
        .field("clockwise", &RotateAt::clockwise);
}

void RotateAt::tick() {
    if (world().time().timeScale <= 0.1f || !target) return;
    object().rotateAround(target->position(), clockwise ? -rotateSpeed : rotateSpeed);
}

} // namespace game
