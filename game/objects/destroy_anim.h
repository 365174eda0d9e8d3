#pragma once
#include "engine/base/behaviour.h"

namespace game {

// Removes its object 5.5 seconds after its first frame.
class DestroyAnim : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<DestroyAnim>& t);
    static constexpr float kLifetime = 5.5f;
    bool hasDestroy = false;

    void tick() override;
};

} // namespace game
