/*
 * Picks a heading in whole degrees at start, sets the velocity once and schedules the removal;
 * nothing here steers the stone afterwards.
 */
#include "game/objects/barrier_360_move.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include <cmath>

namespace game {

void Barrier_360_Move::describe(eng::TypeBuilder<Barrier_360_Move>& t) {
    t.field("speed", &Barrier_360_Move::speed);
}

void Barrier_360_Move::onStarted() {
    rb = object().get<eng::Body2D>();
    // A draw of 90 points dir along +y.
    float a = static_cast<float>(world().random().range(1, 361)) * eng::kPi / 180;
    dir = {std::cos(a), std::sin(a), 1};
    if (rb) rb->velocity = eng::Vec2{dir.x, dir.y} * speed;
    world().destroy(&object(), 10);
}

} // namespace game
