#pragma once
#include "engine/base/behaviour.h"

namespace game {

// A portal's trigger area: it only remembers whether the player is inside. The level's portal
// manager reads the flag and does the moving.
class Portal : public eng::Behaviour {
  public:
    bool inPortal = false;

    static void describe(eng::TypeBuilder<Portal>& t);
    void onTriggerBegin(eng::Object& other) override;
    void onTriggerEnd(eng::Object& other) override;
};

} // namespace game
