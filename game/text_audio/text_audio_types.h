#pragma once

namespace game {

// Registers the font, music and effect behaviours. Safe to call again.
void registerTextAudioTypes();

} // namespace game
