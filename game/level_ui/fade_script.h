#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace eng {
class Image;
}

namespace game {

// A black cover over the screen that fades away when it is shown, so a level opens out of the
// dark. It never takes a press.
class FadeScript : public eng::Behaviour {
  public:
    static constexpr float kFadeTime = 1.5f;

    eng::Ref<eng::Image> image;

    static void describe(eng::TypeBuilder<FadeScript>& t);
    void onStarted() override;
};

} // namespace game
