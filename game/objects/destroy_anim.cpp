#include "game/objects/destroy_anim.h"
#include "engine/world/world.h"

namespace game {

void DestroyAnim::tick() {
    if (hasDestroy) return;
    hasDestroy = true;
    world().destroy(&object(), kLifetime);
}

} // namespace game
