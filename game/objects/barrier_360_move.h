#pragma once
#include "engine/base/math.h"
#include "game/objects/barrier_mover.h"

namespace game {

// A stone of the burst: flies off on a random heading and is gone ten seconds later. Black
// holes do not take it.
class Barrier_360_Move : public BarrierMover {
  public:
    Barrier_360_Move() : BarrierMover(1) {}

    eng::Vec3 dir;

    static void describe(eng::TypeBuilder<Barrier_360_Move>& t);
    void onStarted() override;
};

} // namespace game
