#pragma once
#include "engine/base/behaviour.h"
#include <string>

namespace game {

// Stands in for the main menu until it is built: a tap anywhere opens `level`. Only a press
// that began while this was active counts, so the release that brought the menu back does not
// leave it again at once.
class TapToBegin : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<TapToBegin>& t);
    std::string level = "Level_0_1";

    void onEnabled() override;
    void tick() override;

  private:
    bool pressed = false;
};

} // namespace game
