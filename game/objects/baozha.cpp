/*
 * Polls the game manager each frame and destroys its own object once isWin is set.
 */
#include "game/objects/baozha.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"

namespace game {

void Baozha::tick() {
    const GameManager* referee = GameManager::_instance();
    if (referee && referee->isWin) world().destroy(&object());
}

} // namespace game
