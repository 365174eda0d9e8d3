#pragma once
#include "engine/base/behaviour.h"

namespace game {

// Sizes a full-screen picture to cover its parent's rectangle whatever the screen's shape,
// keeping the picture's own aspect: the spare part is cut off at the edges, never stretched.
class CoverPicture : public eng::Behaviour {
  public:
    void onEnabled() override;
    void lateTick() override;

  private:
    void fit();
};

} // namespace game
