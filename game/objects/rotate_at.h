#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

// Swings its object around a pivot, a fixed angle every frame, while the game runs.
class RotateAt : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<RotateAt>& t);
    float rotateSpeed = 5; // degrees per frame
    eng::Ref<eng::Object> target;
    bool clockwise = true;

    void tick() override;
};

} // namespace game
