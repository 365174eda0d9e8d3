#pragma once
#include "engine/base/behaviour.h"
#include <string>

namespace game {

// Binds an authored button or toggle to one operation of the menu controller with its fixed
// choice: `operation` "SettingsButtonDown" with `choice` "Settings", say. A toggle calls it
// when the player switches it on.
class MenuButton : public eng::Behaviour {
  public:
    std::string operation;
    std::string choice;

    static void describe(eng::TypeBuilder<MenuButton>& t);
    void onCreated() override;

  private:
    void call();
};

} // namespace game
