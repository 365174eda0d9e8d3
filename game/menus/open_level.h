#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <string>

namespace eng {
class Button;
}

namespace game {

// A button that opens one fixed level.
class OpenLevel : public eng::Behaviour {
  public:
    std::string levelName; // authored
    eng::Ref<eng::Button> thisButton;

    static void describe(eng::TypeBuilder<OpenLevel>& t);
    void OnClickOpenLevel();
    void onCreated() override;
};

} // namespace game
