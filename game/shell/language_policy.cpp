/*
 * Both flags are written together, and either one alone forbids English, so it is allowed just
 * when both are clear.
 */
#include "game/shell/language_policy.h"
#include "game/shell/game_constant.h"
#include "game/shell/main_container.h"

namespace game {

void AllowEnglish(bool allowed) {
    GameConstant::DebugForForbidLanguage_EN = !allowed;
    GameConstant::DebugFor_OnlyOneLanguage = !allowed;
}

bool EnglishAllowed() {
    return !GameConstant::DebugForForbidLanguage_EN && !GameConstant::DebugFor_OnlyOneLanguage;
}

} // namespace game
