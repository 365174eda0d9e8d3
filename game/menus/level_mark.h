#pragma once
#include "engine/base/behaviour.h"

namespace game {

// Names the selection marker of a level panel; it does nothing itself.
class LevelMark : public eng::Behaviour {};

} // namespace game
