#pragma once

namespace game {

// Registers the level menus, the first-time tips and their small interface behaviours. Safe
// to call again.
void registerLevelUiTypes();

} // namespace game
