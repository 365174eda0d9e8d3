#pragma once
#include "game/objects/barrier_mover.h"

namespace game {

// A stone that homes on its black hole, re-aimed every frame, and sinks into any black hole
// it touches. The ring spawner gives it its hole.
class Barrier_Move : public BarrierMover {
  public:
    Barrier_Move() : BarrierMover(5) {}

    static void describe(eng::TypeBuilder<Barrier_Move>& t);
    void onStarted() override;
    void tick() override;
    void onTriggerStay(eng::Object& other) override;
};

} // namespace game
