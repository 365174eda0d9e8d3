#pragma once
#include "engine/base/behaviour.h"

namespace game {

// Writes the name of whatever its object collides with to the log.
class test : public eng::Behaviour {
  public:
    void onCollisionBegin(eng::Object& other) override;
};

} // namespace game
