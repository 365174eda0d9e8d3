#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"

namespace game {

// Keeps its object at the top left of the main camera's view, `inset` world units in from the
// corner, so what it carries (the hearts) never rides over the play.
class ViewCorner : public eng::Behaviour {
  public:
    eng::Vec2 inset{0.9f, 0.55f};

    static void describe(eng::TypeBuilder<ViewCorner>& t);
    void onStarted() override;
    void lateTick() override;
};

} // namespace game
