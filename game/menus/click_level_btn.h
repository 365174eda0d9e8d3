#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace eng {
class Button;
}

namespace game {

// A level picture of the level or prologue panel; its name ends in "-" and its level number.
class ClickLevelBtn : public eng::Behaviour {
  public:
    eng::Ref<eng::Button> button;

    void OnClickBtn();
    void onCreated() override;
};

} // namespace game
