#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <cstdint>

namespace game {

// A gravity field around a black hole. Its object is named "<word>_<n>", n counted from 1;
// while the player stays inside, the player is pulled by this field's black hole.
class FlyField : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<FlyField>& t);
    bool inFlyField = false;
    eng::Ref<eng::Object> blackhole;
    bool getAllFood = false; // authored with the two below; nothing in the game reads them

    void onCreated() override;
    void onTriggerStay(eng::Object& other) override;
    void onTriggerEnd(eng::Object& other) override;

  private:
    int32_t FoodAmount = 5;
    int32_t nowFood = 0;
};

} // namespace game
