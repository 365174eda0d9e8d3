/*
 * Pauses the path animation on its own object during every frame in which the referee reports a
 * win or a loss.
 */
#include "game/objects/for_move_stop.h"
#include "engine/anim/path_animation.h"
#include "engine/base/object.h"
#include "game/level/game_manager.h"

namespace game {

void ForMoveStop::tick() {
    GameManager* referee = GameManager::_instance();
    if (!referee || !(referee->isWin || referee->isOver)) return;
    if (auto* path = object().get<eng::PathAnimation>()) path->pause();
}

} // namespace game
