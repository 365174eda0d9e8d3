#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/physics/body2d.h"

namespace game {

// What every stone of the barrier levels carries: its speed, its body, whether it is sinking
// into a black hole, and the black hole a spawner gives it.
class BarrierMover : public eng::Behaviour {
  public:
    explicit BarrierMover(float speed) : speed(speed) {}

    float speed;
    eng::Ref<eng::Body2D> rb;
    bool IsDead = false;

    eng::Object* Blackhole() const { return blackhole.get(); }
    void Blackhole(eng::Object* hole) { blackhole = hole; }
    void DestroyMe();

  protected:
    eng::Ref<eng::Object> blackhole;
};

} // namespace game
