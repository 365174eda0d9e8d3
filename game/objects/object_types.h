#pragma once

namespace game {

// Registers the level objects' behaviour types. Safe to call more than once.
void registerObjectTypes();

} // namespace game
