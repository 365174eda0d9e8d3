#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

// Rides with the player without turning with it.
class AttachedPlayer : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<AttachedPlayer>& t);
    eng::Ref<eng::Object> player;

    void onStarted() override;
    void tick() override;
};

} // namespace game
