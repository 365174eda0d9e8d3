#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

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
