#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

// A UI element that drifts after the last tap, at a speed drawn anew for every tap.
class FollowMouse : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<FollowMouse>& t);
    void onStarted() override;
    void tick() override;

  private:
    eng::Ref<eng::RectTransform> rectTrans;
    eng::Vec2 targetPos;
    float moveSpeed = 1;
};

} // namespace game
