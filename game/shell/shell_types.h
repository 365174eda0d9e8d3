#pragma once

namespace game {

// Registers the boot and level switching behaviours. Safe to call again.
void registerShellTypes();

} // namespace game
