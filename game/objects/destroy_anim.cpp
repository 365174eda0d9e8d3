/*
 * Schedules the delayed removal on the first tick and sets hasDestroy so that later ticks do not
 * schedule it again.
 */
#include "game/objects/destroy_anim.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"

namespace game {

void DestroyAnim::describe(eng::TypeBuilder<DestroyAnim>& t) {
    t.field("hasDestroy", &DestroyAnim::hasDestroy);
}

void DestroyAnim::tick() {
    if (hasDestroy) return;
    hasDestroy = true;
    world().destroy(&object(), kLifetime);
}

} // namespace game
