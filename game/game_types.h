#pragma once

namespace game {

// Registers every behaviour type of the game, one subsystem at a time. Safe to call again.
void registerGameTypes();

} // namespace game
