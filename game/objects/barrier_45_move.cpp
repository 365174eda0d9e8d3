#include "game/objects/barrier_45_move.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/objects/barrier_motion.h"

namespace game {

void Barrier_45_Move::describe(eng::TypeBuilder<Barrier_45_Move>& t) {
    t.field("speed", &Barrier_45_Move::speed)
        .field("IsDead", &Barrier_45_Move::IsDead)
        .method("DestroyMe", &Barrier_45_Move::DestroyMe);
}

void Barrier_45_Move::onStarted() {
    rb = object().get<eng::Body2D>();
    // Each axis gets the full speed: the stone moves √2 × speed along the diagonal.
    if (rb) rb->velocity = {speed, -speed};
}

void Barrier_45_Move::tick() {
    if (IsDead) ShrinkStep(object(), world().time().deltaTime);
}

void Barrier_45_Move::onTriggerStay(eng::Object& other) {
    if (IsBlackHole(other)) StartSinking(*this, IsDead);
}

} // namespace game
