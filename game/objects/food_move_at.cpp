/*
 * Orbits a piece of food around the black hole set in its BlackHole field; onStarted looks up only
 * the player and the fade, and the piece stays put while no hole is set.
 */
#include "game/objects/food_move_at.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/objects/food_orbit.h"

namespace game {

void FoodMoveAt::describe(eng::TypeBuilder<FoodMoveAt>& t) {
    t.field("BlackHole", &FoodMoveAt::BlackHole)
        .field("speed", &FoodMoveAt::speed)
        .field("playermove", &FoodMoveAt::playermove);
}

void FoodMoveAt::onStarted() {
    playermove = FindPlayerMove(world());
    EnsureFadeSprite(object());
}

void FoodMoveAt::tick() {
    OrbitStep(object(), BlackHole.get(), playermove.get(), speed);
}

} // namespace game
