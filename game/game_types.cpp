#include "game/game_types.h"
#include "game/shell/shell_types.h"
#include "game/text_audio/text_audio_types.h"

namespace game {

void registerGameTypes() {
    registerShellTypes();
    registerTextAudioTypes();
}

} // namespace game
