#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <cstdint>

namespace eng {
class Text;
} // namespace eng

namespace game {

// The goal on screen: how many pieces of white light the level still holds, kept up to date
// as they are eaten. Hidden in the endless sky, which has a score instead, and once the level
// is won or lost.
class LightsLeft : public eng::Behaviour {
  public:
    eng::Ref<eng::Text> label;
    int32_t shown = -1;

    static void describe(eng::TypeBuilder<LightsLeft>& t);
    void tick() override;
};

} // namespace game
