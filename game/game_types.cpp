/*
 * Registers the game's behaviour types by calling each subsystem's own registration in turn; no
 * flag is kept here, so a repeated call runs all seven again.
 */
#include "game/game_types.h"
#include "game/level/level_types.h"
#include "game/level_ui/level_ui_types.h"
#include "game/level_ui/story_types.h"
#include "game/menus/menu_types.h"
#include "game/objects/object_types.h"
#include "game/shell/shell_types.h"
#include "game/text_audio/text_audio_types.h"

namespace game {

void registerGameTypes() {
    registerShellTypes();
    registerTextAudioTypes();
    registerLevelTypes();
    registerObjectTypes();
    registerLevelUiTypes();
    registerStoryTypes();
    registerMenuTypes();
}

} // namespace game
