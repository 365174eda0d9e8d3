#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/world/world.h"
#include <memory>

namespace eng {
class CanvasGroup;
}

namespace game {

// The boot scene's controller: loads the main scene "Start_0" in the background and lets it
// take over no sooner than 3.5 seconds after boot, whenever the load itself finishes.
class Init : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<Init>& t);
    static constexpr float kFadeOutAt = 2.5f;
    static constexpr float kFadeTime = 1.0f;

    eng::Ref<eng::CanvasGroup> startScreen; // faded out before the main scene takes over
    std::shared_ptr<eng::SceneLoad> async;

    void onStarted() override;
    void FadeOut();

  private:
    eng::Task loadStartAsync();
    eng::Task SetActivate();
};

} // namespace game
