#pragma once
#include "engine/base/behaviour.h"
#include <functional>
#include <string>

namespace game {

// The fixed id an authored button sends to the controller above it ("Restart", "closeGetWhite").
// The controller binds every such button below its node once, when it is created.
class ButtonId : public eng::Behaviour {
  public:
    std::string id;

    static void describe(eng::TypeBuilder<ButtonId>& t);

    // Makes each button with a ButtonId below `root` (inactive ones too) call `press` with its
    // id; the listener goes with `owner`.
    static void Bind(eng::Object& root, const eng::Behaviour& owner,
                     std::function<void(const std::string&)> press);
};

} // namespace game
