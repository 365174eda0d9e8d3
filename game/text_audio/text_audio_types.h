#pragma once

namespace game {

// Registers the font, music, effect and dictionary-label behaviours. Safe to call again.
void registerTextAudioTypes();

} // namespace game
