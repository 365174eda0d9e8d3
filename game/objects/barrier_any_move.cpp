/*
 * Sets the velocity once at start from `dir`, which is not normalized: (0, -2) at speed 0.3 gives
 * (0, -0.6).
 */
#include "game/objects/barrier_any_move.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"

namespace game {

void Barrier_any_Move::describe(eng::TypeBuilder<Barrier_any_Move>& t) {
    t.field("speed", &Barrier_any_Move::speed);
}

void Barrier_any_Move::onStarted() {
    rb = object().get<eng::Body2D>();
    if (rb) rb->velocity = eng::Vec2{dir.x, dir.y} * speed;
    world().destroy(&object(), 20);
}

} // namespace game
