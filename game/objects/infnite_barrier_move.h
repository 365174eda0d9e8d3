#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/physics/body2d.h"

namespace game {

// The endless level's stone: gone ten seconds after it starts, so an endless run never piles
// them up; it homes on its black hole when it has one.
class InfniteBarrierMove : public eng::Behaviour {
  public:
    float speed = 5;
    eng::Ref<eng::Body2D> rb;
    bool IsDead = false;

    eng::Object* Blackhole() const { return blackhole.get(); }
    void Blackhole(eng::Object* hole) { blackhole = hole; }
    void DestroyMe();

    static void describe(eng::TypeBuilder<InfniteBarrierMove>& t);
    void onStarted() override;
    void tick() override;

  private:
    eng::Ref<eng::Object> blackhole;
};

} // namespace game
