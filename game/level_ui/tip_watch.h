#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <cstdint>
#include <vector>

namespace game {

class GameManager;
class SphereTrigger;

// Opens the first-time tips that no contact opens, at the player's first meeting with the
// object: the black-hole warning before play first begins (so the first fall is never a
// surprise), the clock pickups and the portals when the player comes near one, the hidden
// light when a sphere reveals it, the danger waves when the first one rises. Like the contact
// rules it freezes the game; one tip at a time, never over a pause.
class TipWatch : public eng::Behaviour {
  public:
    // How near (world units) the player comes to a pickup or a portal to meet it.
    static constexpr float kMeetDistance = 1.5f;
    // Scaled seconds into the start countdown when the black-hole warning opens.
    static constexpr float kWarnAfter = 1.0f;

    static void describe(eng::TypeBuilder<TipWatch>& t);
    void tick() override;

  private:
    void learn(GameManager& referee);
    bool open(const char* type);
    eng::Ref<GameManager> level_;
    std::vector<eng::Ref<eng::Object>> clocks_, portals_;
    std::vector<eng::Ref<SphereTrigger>> spheres_;
    bool waves_ = false;
    uint64_t treeAt_ = 0;
};

} // namespace game
