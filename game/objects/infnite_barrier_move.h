#pragma once
#include "game/objects/barrier_mover.h"

namespace game {

// The endless level's stone: gone ten seconds after it starts, so an endless run never piles
// them up; it homes on its black hole when it has one.
class InfniteBarrierMove : public BarrierMover {
  public:
    InfniteBarrierMove() : BarrierMover(5) {}

    static void describe(eng::TypeBuilder<InfniteBarrierMove>& t);
    void onStarted() override;
    void tick() override;
};

} // namespace game
