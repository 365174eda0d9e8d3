#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <memory>

namespace eng {
class Camera;
class Image;
} // namespace eng

namespace game {

// Gives the pause panel's images the glowing interface material while the camera's bloom is
// on, so the panel matches the scene under it; "Level_1_3" keeps them plain whatever the bloom.
class ChangeUIMaterial : public eng::Behaviour {
  public:
    eng::Ref<eng::Camera> post;
    eng::Ref<eng::Image> resumeImage, pauseTextImage, bgImage;
    std::shared_ptr<eng::Material> ui_mat;

    static void describe(eng::TypeBuilder<ChangeUIMaterial>& t);
    void onStarted() override;
};

} // namespace game
