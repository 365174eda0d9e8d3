#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/physics/body2d.h"

namespace game {

// A stone of the burst: flies off on a random heading and is gone ten seconds later. Black
// holes do not take it.
class Barrier_360_Move : public eng::Behaviour {
  public:
    float speed = 1;
    eng::Ref<eng::Body2D> rb;
    bool IsDead = false;
    eng::Vec3 dir;

    eng::Object* Blackhole() const { return blackhole.get(); }
    void Blackhole(eng::Object* hole) { blackhole = hole; }

    static void describe(eng::TypeBuilder<Barrier_360_Move>& t);
    void onStarted() override;

  private:
    eng::Ref<eng::Object> blackhole;
};

} // namespace game
