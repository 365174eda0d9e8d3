#include "game/objects/rotate.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace game {

void Rotate::describe(eng::TypeBuilder<Rotate>& t) {
    t.field("rotateSpeed", &Rotate::rotateSpeed).field("clockwise", &Rotate::clockwise);
}

void Rotate::tick() {
    if (world().time().timeScale <= 0.1f) return;
    object().localRotation += clockwise ? -rotateSpeed : rotateSpeed;
}

} // namespace game
