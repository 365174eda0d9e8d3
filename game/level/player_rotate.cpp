/*
 * Turns its object around the position of trans by speed times the frame's time; without trans it
 * stays put.
 */
#include "game/level/player_rotate.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"

namespace game {

void playerRotate::describe(eng::TypeBuilder<playerRotate>& t) {
    t.field("trans", &playerRotate::trans).field("speed", &playerRotate::speed);
}

void playerRotate::tick() {
    if (!trans) return;
    object().rotateAround(trans->position(), speed * world().time().deltaTime);
}

} // namespace game
