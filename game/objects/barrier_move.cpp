/*
 * Steers the stone toward its assigned hole each frame, while contact with any black hole sets
 * IsDead and starts the timed removal.
 */
#include "game/objects/barrier_move.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/objects/barrier_motion.h"

namespace game {

void Barrier_Move::describe(eng::TypeBuilder<Barrier_Move>& t) {
    t.field("speed", &Barrier_Move::speed)
        .field("IsDead", &Barrier_Move::IsDead)
        .field("blackhole", &Barrier_Move::blackhole)
        .method("DestroyMe", &Barrier_Move::DestroyMe);
}

void Barrier_Move::onStarted() {
    rb = object().get<eng::Body2D>();
}

void Barrier_Move::tick() {
    // Without an assigned hole the stone neither steers nor takes shrink steps, though
    // StartSinking's tween and removal still apply.
    if (!blackhole) return;
    // Steering does not depend on IsDead, so a sinking stone keeps homing.
    SteerToward(object(), rb.get(), *blackhole, speed);
    if (IsDead) ShrinkStep(object(), world().time().deltaTime);
}

void Barrier_Move::onTriggerStay(eng::Object& other) {
    if (IsBlackHole(other)) StartSinking(*this, IsDead);
}

} // namespace game
