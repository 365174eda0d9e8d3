#pragma once
#include "engine/base/math.h"
#include "game/objects/barrier_mover.h"

namespace game {

// A stone of the aimed stream: flies along the direction its spawner wrote (its length scales
// the speed) and is gone twenty seconds later. Black holes do not take it.
class Barrier_any_Move : public BarrierMover {
  public:
    Barrier_any_Move() : BarrierMover(0.3f) {}

    eng::Vec3 dir; // written by the spawner before the stone starts

    static void describe(eng::TypeBuilder<Barrier_any_Move>& t);
    void onStarted() override;
};

} // namespace game
