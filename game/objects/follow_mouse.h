#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

// A UI element that drifts after the last tap, at a speed drawn anew for every tap.
class FollowMouse : public eng::Behaviour {
  public:
    void onStarted() override;
    void tick() override;

  private:
    friend void registerObjectTypes();
    eng::Ref<eng::RectTransform> rectTrans;
    eng::Vec2 targetPos;
    float moveSpeed = 1;
};

} // namespace game
