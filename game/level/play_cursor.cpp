/*
 * Hides the cursor only while an active level is undecided and time is running; with no referee it
 * shows.
 */
#include "game/level/play_cursor.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"

namespace game {

bool CursorShown(eng::World& world) {
    GameManager* level = GameManager::_instance();
    bool flying = level && level->object().activeInScene() && !level->isOver && !level->isWin &&
                  world.time().timeScale > 0;
    return !flying;
}

} // namespace game
