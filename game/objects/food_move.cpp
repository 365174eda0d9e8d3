/*
 * Orbits a piece of food around its unit's black hole, with the helpers shared by the orbiting
 * food.
 */
#include "game/objects/food_move.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/objects/food_orbit.h"

namespace game {

void FoodMove::describe(eng::TypeBuilder<FoodMove>& t) {
    t.field("BlackHole", &FoodMove::BlackHole)
        .field("speed", &FoodMove::speed)
        .field("playermove", &FoodMove::playermove);
}

void FoodMove::onStarted() {
    playermove = FindPlayerMove(world());
    eng::Object* o = &object();
    // Three steps up lead past ring and group to the unit. A shorter chain ends in null, and
    // OrbitStep then leaves the piece in place.
    for (int up = 0; up < 3 && o; ++up)
        o = o->parent();
    BlackHole = o ? o->find("BlackHole") : nullptr;
    EnsureFadeSprite(object());
}

void FoodMove::tick() {
    OrbitStep(object(), BlackHole.get(), playermove.get(), speed);
}

} // namespace game
