/*
 * Polls the level each frame and, once it is won or lost, stops and discards the tween; dropping
 * the reference then makes later ticks return at once.
 */
#include "game/menus/planet_flare.h"
#include "engine/anim/tween_animation.h"
#include "engine/base/object.h"
#include "game/level/game_manager.h"

namespace game {

void PlanetFlare::onStarted() {
    flare = object().get<eng::TweenAnimation>();
}

void PlanetFlare::tick() {
    if (!flare) return;
    GameManager* level = GameManager::_instance();
    if (!level || !(level->isWin || level->isOver)) return;
    flare->stop();
    flare->discard();
    flare.reset();
}

} // namespace game
