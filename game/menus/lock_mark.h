#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace eng {
class Button;
}

namespace game {

// A lock icon: a press on it only clicks, so a locked choice still answers the finger.
class LockMark : public eng::Behaviour {
  public:
    eng::Ref<eng::Button> thisButton;

    void OnClickLock();
    void onCreated() override;
};

} // namespace game
