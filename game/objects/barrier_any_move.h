#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/physics/body2d.h"

namespace game {

// A stone of the aimed stream: flies along the direction its spawner wrote (its length scales
// the speed) and is gone twenty seconds later. Black holes do not take it.
class Barrier_any_Move : public eng::Behaviour {
  public:
    float speed = 0.3f;
    eng::Ref<eng::Body2D> rb;
    bool IsDead = false;
    eng::Vec3 dir; // written by the spawner before the stone starts

    eng::Object* Blackhole() const { return blackhole.get(); }
    void Blackhole(eng::Object* hole) { blackhole = hole; }

    static void describe(eng::TypeBuilder<Barrier_any_Move>& t);
    void onStarted() override;

  private:
    eng::Ref<eng::Object> blackhole;
};

} // namespace game
