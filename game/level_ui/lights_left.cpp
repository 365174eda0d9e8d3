/*
 * Keeps a label equal to the level's remaining food count while the level is in play, and fades
 * its group out otherwise.
 */
#include "game/level_ui/lights_left.h"
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/text_audio/font_manager.h"

namespace game {

void LightsLeft::describe(eng::TypeBuilder<LightsLeft>& t) {
    t.field("label", &LightsLeft::label).field("shown", &LightsLeft::shown);
}

void LightsLeft::tick() {
    GameManager* referee = GameManager::_instance();
    bool play = referee && !referee->isWin && !referee->isOver &&
                !(referee->m_player && referee->m_player->isInfiniteMode);
    // Drawn through its group so the object keeps ticking while hidden.
    if (auto* group = object().get<eng::CanvasGroup>()) group->alpha = play ? 1.0f : 0.0f;
    // Text is rebuilt only when the count changes. shown starts at -1, which no real count equals,
    // so a first count of 0 is written too.
    if (!play || !label || referee->foodAmount == shown) return;
    shown = referee->foodAmount;
    label->text = std::to_string(shown);
    label->font = FontManager::_instance()->curFont;
}

} // namespace game
