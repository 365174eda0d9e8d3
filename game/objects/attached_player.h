#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

// Rides with the player without turning with it.
class AttachedPlayer : public eng::Behaviour {
  public:
    eng::Ref<eng::Object> player;

    void onStarted() override;
    void tick() override;
};

} // namespace game
