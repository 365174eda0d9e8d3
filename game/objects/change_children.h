#pragma once
#include "engine/anim/tween.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/ui/trigger_box.h"
#include <vector>

namespace game {

// Switches the first two trigger boxes of its object and shows its "rotateButton" while the
// object sits away from the row's middle; near the middle both are off.
class ChangeChildren : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<ChangeChildren>& t);
    std::vector<eng::Ref<eng::UiTriggerBox>> children;
    float offset = 0.8f;
    eng::Ref<eng::Object> rotateSprite; // the child "rotateButton", faded through what draws it

    void onStarted() override;
    void tick() override;

  private:
    eng::Tween fade; // the fade started last; each frame's replaces it
};

} // namespace game
