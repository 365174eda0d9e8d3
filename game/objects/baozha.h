#pragma once
#include "engine/base/behaviour.h"

namespace game {

// Wreckage that goes the moment the level is won.
class Baozha : public eng::Behaviour {
  public:
    void tick() override;
};

} // namespace game
