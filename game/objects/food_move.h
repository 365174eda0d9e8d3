#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

class PlayerMove;

// Food that orbits the black hole of its unit: the child "BlackHole" of the piece's
// great-grandparent (unit / group / ring / piece). The conversion to barriers picks its
// pieces by this behaviour.
class FoodMove : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<FoodMove>& t);
    float speed = 30; // degrees per second
    eng::Ref<PlayerMove> playermove;

    eng::Object* blackHole() const { return BlackHole.get(); }

    void onStarted() override;
    void tick() override;

  private:
    eng::Ref<eng::Object> BlackHole;
};

} // namespace game
