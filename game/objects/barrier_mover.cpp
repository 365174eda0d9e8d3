/*
 * Supplies the removal step that StartSinking invokes by name after its delay.
 */
#include "game/objects/barrier_mover.h"
#include "engine/world/world.h"

namespace game {

void BarrierMover::DestroyMe() {
    world().destroy(&object());
}

} // namespace game
