#include "game/objects/rotate.h"
#include "engine/core/world.h"

namespace game {

void Rotate::tick() {
    if (world().time().timeScale <= 0.1f) return;
    object().localRotation += clockwise ? -rotateSpeed : rotateSpeed;
}

} // namespace game
