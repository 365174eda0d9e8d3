#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/physics/body2d.h"

namespace game {

// A stone that homes on its black hole, re-aimed every frame, and sinks into any black hole
// it touches. The ring spawner gives it its hole.
class Barrier_Move : public eng::Behaviour {
  public:
    float speed = 5;
    eng::Ref<eng::Body2D> rb;
    bool IsDead = false;

    eng::Object* Blackhole() const { return blackhole.get(); }
    void Blackhole(eng::Object* hole) { blackhole = hole; }
    void DestroyMe();

    static void describe(eng::TypeBuilder<Barrier_Move>& t);
    void onStarted() override;
    void tick() override;
    void onTriggerStay(eng::Object& other) override;

  private:
    eng::Ref<eng::Object> blackhole;
};

} // namespace game
