#include "game/level/player_rotate.h"
#include "engine/world/world.h"

namespace game {

void playerRotate::tick() {
    if (!trans) return;
    object().rotateAround(trans->position(), speed * world().time().deltaTime);
}

} // namespace game
