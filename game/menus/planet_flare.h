#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace eng {
class TweenAnimation;
}

namespace game {

// A flaring planet inside a play level: its authored tween stops for good once the level is
// won or lost.
class PlanetFlare : public eng::Behaviour {
  public:
    eng::Ref<eng::TweenAnimation> flare;

    void onStarted() override;
    void tick() override;
};

} // namespace game
