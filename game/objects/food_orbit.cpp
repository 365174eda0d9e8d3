/*
 * Stateless helpers that find the player, give a piece its fade and turn it around a black hole.
 */
#include "game/objects/food_orbit.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/objects/fade_sprite.h"

namespace game {

PlayerMove* FindPlayerMove(eng::World& world) {
    eng::Object* player = world.findWithTag(Tags::Player);
    return player ? player->get<PlayerMove>() : nullptr;
}

void EnsureFadeSprite(eng::Object& piece) {
    if (!piece.get<FadeSprite>()) piece.add<FadeSprite>();
}

void OrbitStep(eng::Object& piece, const eng::Object* blackHole, const PlayerMove* player,
               float speed) {
    if (!blackHole || !player || !player->CanStart) return;
    // Scaling by the frame time keeps the rate the same at any frame rate: 30 degrees per second
    // over 0.02 s is 0.6 degrees.
    piece.rotateAround(blackHole->position(), speed * piece.world()->time().deltaTime);
}

} // namespace game
