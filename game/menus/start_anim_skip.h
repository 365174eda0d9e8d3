#pragma once
#include "engine/base/behaviour.h"

namespace game {

// The skip button of the opening-scene panel: closes the panel over the select screen, which
// is already shown beneath it. The slideshow, when it plays on the panel, leads there too.
class StartAnimSkip : public eng::Behaviour {
  public:
    void onCreated() override;
};

} // namespace game
