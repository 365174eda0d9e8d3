#pragma once
#include "engine/base/behaviour.h"

namespace game {

// Spins its object about its own depth axis, a fixed angle every frame, while the game runs.
class Rotate : public eng::Behaviour {
  public:
    float rotateSpeed = 5; // degrees per frame
    bool clockwise = false;

    static void describe(eng::TypeBuilder<Rotate>& t);
    void tick() override;
};

} // namespace game
