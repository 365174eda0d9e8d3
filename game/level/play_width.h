#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace eng {
class Camera;
}

namespace game {

// How wide the level's play is: while the level is up, the main camera keeps that width in
// view, widening its view on narrow screens (4:3) rather than cutting the outer orbits off.
class PlayWidth : public eng::Behaviour {
  public:
    float width = 14.4f;

    static void describe(eng::TypeBuilder<PlayWidth>& t);
    void onEnabled() override;
    void onDisabled() override;

  private:
    eng::Ref<eng::Camera> camera;
};

} // namespace game
