#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

// Keeps its object circling a centre at a steady angular speed.
class playerRotate : public eng::Behaviour {
  public:
    eng::Ref<eng::Object> trans;
    float speed = 0; // degrees per second, counterclockwise when positive

    void tick() override;
};

} // namespace game
