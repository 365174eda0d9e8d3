#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/physics/body2d.h"

namespace game {

// A stone of the diagonal wall: drifts down and to the right at 45° and sinks into any black
// hole it touches. It never steers.
class Barrier_45_Move : public eng::Behaviour {
  public:
    float speed = 1;
    eng::Ref<eng::Body2D> rb;
    bool IsDead = false;

    eng::Object* Blackhole() const { return blackhole.get(); }
    void Blackhole(eng::Object* hole) { blackhole = hole; }
    void DestroyMe();

    static void describe(eng::TypeBuilder<Barrier_45_Move>& t);
    void onStarted() override;
    void tick() override;
    void onTriggerStay(eng::Object& other) override;

  private:
    eng::Ref<eng::Object> blackhole;
};

} // namespace game
