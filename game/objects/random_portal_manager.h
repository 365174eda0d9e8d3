#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class Portal;

// Entering any portal puts the player beside another one picked at random, on the side that
// faces the level's black hole; never back out of the portal it went in by.
class RandomPortalManager : public eng::Behaviour {
  public:
    std::vector<eng::Ref<Portal>> portals;
    eng::Ref<eng::Object> blackhole;
    float distance = 3;
    eng::Ref<eng::Object> player;
    std::shared_ptr<eng::Template> effectGo;

    static void describe(eng::TypeBuilder<RandomPortalManager>& t);
    void onStarted() override;
    void tick() override;

    const std::vector<eng::Ref<eng::Object>>& candidates() const { return tempPortals; }

  private:
    void Jump(eng::Object& entered);
    eng::Vec3 offset;
    std::vector<eng::Ref<eng::Object>> tempPortals;
    int32_t index = 0;
};

} // namespace game
