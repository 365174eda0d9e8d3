#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace eng {
class Slider;
}

namespace game {

// A gauge that fills while the screen is held and never falls: a slow charge a scene can show.
class UIManager : public eng::Behaviour {
  public:
    bool LeftButtonDown = false;
    float time = 0;
    float timer = 1.0f; // the gauge's ceiling
    eng::Ref<eng::Slider> m_slider;

    static void describe(eng::TypeBuilder<UIManager>& t);

    void SetFalse();
    void tick() override;
};

} // namespace game
