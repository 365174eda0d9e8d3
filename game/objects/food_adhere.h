#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <cstdint>
#include <vector>

namespace game {

// A piece of white food: what the level counts as food left. Once the player's pickup area
// touches it, it is drawn into the player.
class FoodAdhere : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<FoodAdhere>& t);
    eng::Ref<eng::Object> player;

    bool flying() const { return shouldFly; }

    // Every piece created and not yet removed, in any world, oldest first: the referee counts
    // the food left from here instead of searching the whole scene every frame.
    static const std::vector<FoodAdhere*>& made() { return made_; }
    // Goes up each time a piece is created or removed.
    static uint64_t madeChanges() { return madeChanges_; }

    void onCreated() override;
    void onTriggerBegin(eng::Object& other) override;
    void tick() override;
    void onDestroyed() override;

  private:
    friend void registerObjectTypes();
    static inline std::vector<FoodAdhere*> made_;
    static inline uint64_t madeChanges_ = 0;
    float flySpeed = 25; // pull factor per second
    bool shouldFly = false;
};

} // namespace game
