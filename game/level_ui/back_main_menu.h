#pragma once
#include "engine/base/behaviour.h"

namespace game {

// A button behaviour that records the level as played and goes back to the menu's title.
class BackMainMenu : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<BackMainMenu>& t);

    void BackToMenu();
    void onCreated() override;
};

} // namespace game
