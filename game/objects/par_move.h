#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

// A UI strip that crosses the screen from left to right and starts over.
class parMove : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<parMove>& t);
    void onStarted() override;
    void tick() override;

  private:
    float width = 0, height = 0;
    eng::Vec3 startPos, endPos;
    eng::Ref<eng::RectTransform> m_rect;
    float m_posX = 0;
    float step = 0;       // units per second
    float spendTime = 50; // seconds per crossing
};

} // namespace game
