#pragma once

namespace game {

// Registers the main menu's behaviours. Safe to call again.
void registerMenuTypes();

} // namespace game
