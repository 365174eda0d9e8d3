#pragma once
#include "engine/anim/tween.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

// Shows its "planetSprite" fully while the object sits away from the row's middle and dims it
// near the middle.
class ChangeModeSprite : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<ChangeModeSprite>& t);
    float offset = 0.8f;
    eng::Ref<eng::Object> sprite; // the child "planetSprite", faded through what draws it

    void onStarted() override;
    void tick() override;

  private:
    eng::Tween fade; // the fade started last; each frame's replaces it
};

} // namespace game
