#pragma once
#include "game/objects/barrier_mover.h"

namespace game {

// A stone of the diagonal wall: drifts down and to the right at 45° and sinks into any black
// hole it touches. It never steers.
class Barrier_45_Move : public BarrierMover {
  public:
    Barrier_45_Move() : BarrierMover(1) {}

    static void describe(eng::TypeBuilder<Barrier_45_Move>& t);
    void onStarted() override;
    void tick() override;
    void onTriggerStay(eng::Object& other) override;
};

} // namespace game
