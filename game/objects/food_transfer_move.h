#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <functional>
#include <vector>

namespace game {

class PlayerMove;

// The food-transfer portal pairs of a level: entrance portal_in[k] leads to exit portal_out[k].
struct WhitePortalPairs {
    std::vector<eng::Ref<eng::Object>> portal_out;
    std::vector<eng::Ref<eng::Object>> portal_in;
};

// Food that orbits one black hole, crosses through its transfer pair to a second one and
// orbits that.
class FoodTransferMove : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<FoodTransferMove>& t);
    // The level's white-portal manager hands its pairs in here; unset, or giving null, means
    // there is no manager and the piece keeps to its first black hole.
    static inline std::function<const WhitePortalPairs*()> whitePortals;

    eng::Ref<eng::Object> BlackHole1;
    eng::Ref<eng::Object> BlackHole2;
    float speed = 30; // degrees per second
    eng::Ref<PlayerMove> playermove;

    eng::Object* blackHole() const { return blackhole.get(); }
    bool travelling() const { return inPortal; }
    eng::Object* exitPortal() const { return portal_out.get(); }
    eng::Object* entrancePortal() const { return portal_in.get(); }

    void onStarted() override;
    void tick() override;
    void onTriggerBegin(eng::Object& other) override;

  private:
    eng::Ref<eng::Object> blackhole;
    bool inPortal = false;
    eng::Ref<eng::Object> portal_out;
    eng::Ref<eng::Object> portal_in;
};

} // namespace game
