#pragma once
#include "engine/world/world.h"
#include <string>

// What every target shares: the game's types and layers registered once, and a fresh world
// over the authored assets of the source tree for each input.
namespace fuzz {

void registerGame();
eng::WorldConfig worldConfig();

} // namespace fuzz
