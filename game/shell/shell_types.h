#pragma once

namespace game {

// Registers the boot, level switching and placeholder menu behaviours. Safe to call again.
void registerShellTypes();

} // namespace game
