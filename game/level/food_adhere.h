#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

// A piece of white food: what the level counts as food left. Each piece lists itself in its
// scene, so the referee counts the food left there instead of searching the whole scene every
// frame. Once the player's pickup area touches it, it is drawn into the player.
class FoodAdhere : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<FoodAdhere>& t);
    eng::Ref<eng::Object> player;

    bool flying() const { return shouldFly; }

    void onCreated() override;
    void onTriggerBegin(eng::Object& other) override;
    void tick() override;
    void onDestroyed() override;

  private:
    float flySpeed = 25; // pull factor per second
    bool shouldFly = false;
};

} // namespace game
