/*
 * Turns a press followed by a release into a click sound and a level opening; the press is
 * remembered between ticks and forgotten on enabling.
 */
#include "game/shell/tap_to_begin.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/shell/level_manager.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void TapToBegin::describe(eng::TypeBuilder<TapToBegin>& t) {
    t.field("level", &TapToBegin::level);
}

void TapToBegin::onEnabled() {
    pressed = false;
}

void TapToBegin::tick() {
    const eng::Input& input = world().input();
    if (input.pointerDown()) pressed = true;
    // The press was noted just above, so a press and release seen in the same tick still count.
    if (!pressed || !input.pointerUp()) return;
    pressed = false;
    AudioManager::_instance()->PlayClick();
    LevelManager::_instance()->OpenNormalLevel(level);
}

} // namespace game
