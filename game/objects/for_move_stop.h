#pragma once
#include "engine/base/behaviour.h"

namespace game {

// Holds an authored path animation of its object still once the level is won or lost.
class ForMoveStop : public eng::Behaviour {
  public:
    void tick() override;
};

} // namespace game
