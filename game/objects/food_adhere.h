#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

// A piece of white food: what the level counts as food left. Once the player's pickup area
// touches it, it is drawn into the player.
class FoodAdhere : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<FoodAdhere>& t);
    eng::Ref<eng::Object> player;

    bool flying() const { return shouldFly; }

    void onCreated() override;
    void onTriggerBegin(eng::Object& other) override;
    void tick() override;

  private:
    friend void registerObjectTypes();
    float flySpeed = 25; // pull factor per second
    bool shouldFly = false;
};

} // namespace game
