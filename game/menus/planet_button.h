#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace eng {
class Button;
}

namespace game {

// A planet of the select screen; its name ends in "-" and its chapter (0 is the prologue).
class PlanetButton : public eng::Behaviour {
  public:
    eng::Ref<eng::Button> button;
    int32_t pageIndex = 0;

    void OnClickPlanet();
    void onCreated() override;
};

} // namespace game
