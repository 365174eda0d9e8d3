#pragma once

namespace game {

// Registers the level core's behaviour types. Safe to call more than once.
void registerLevelTypes();

} // namespace game
