#include "game/objects/rotate_at.h"
#include "engine/world/world.h"

namespace game {

void RotateAt::tick() {
    if (world().time().timeScale <= 0.1f || !target) return;
    object().rotateAround(target->position(), clockwise ? -rotateSpeed : rotateSpeed);
}

} // namespace game
