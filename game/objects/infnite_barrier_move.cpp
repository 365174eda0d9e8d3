/*
 * Steers a stone toward its black hole while it has one, and removes it after a set time.
 */
#include "game/objects/infnite_barrier_move.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/objects/barrier_motion.h"

namespace game {

void InfniteBarrierMove::describe(eng::TypeBuilder<InfniteBarrierMove>& t) {
    t.field("speed", &InfniteBarrierMove::speed)
        .field("blackhole", &InfniteBarrierMove::blackhole)
        .method("DestroyMe", &InfniteBarrierMove::DestroyMe);
}

void InfniteBarrierMove::onStarted() {
    rb = object().get<eng::Body2D>();
    // The method is asked for by name, so this string has to match the one registered in describe.
    invoke("DestroyMe", 10);
}

void InfniteBarrierMove::tick() {
    if (blackhole) SteerToward(object(), rb.get(), *blackhole, speed);
}

} // namespace game
