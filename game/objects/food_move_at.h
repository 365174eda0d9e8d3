#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

class PlayerMove;

// Food that orbits the black hole it is given.
class FoodMoveAt : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<FoodMoveAt>& t);
    eng::Ref<eng::Object> BlackHole;
    float speed = 30; // degrees per second
    eng::Ref<PlayerMove> playermove;

    void onStarted() override;
    void tick() override;
};

} // namespace game
