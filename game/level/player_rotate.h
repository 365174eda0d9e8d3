#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

// Keeps its object circling a centre at a steady angular speed.
class playerRotate : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<playerRotate>& t);
    eng::Ref<eng::Object> trans;
    float speed = 0; // degrees per second, counterclockwise when positive

    void tick() override;
};

} // namespace game
