/*
 * Looks the player up by tag once at start, then copies its position each frame and pins its own
 * rotation to 0; without a player it stays put.
 */
#include "game/objects/attached_player.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/tags.h"

namespace game {

void AttachedPlayer::describe(eng::TypeBuilder<AttachedPlayer>& t) {
    t.field("player", &AttachedPlayer::player);
}

void AttachedPlayer::onStarted() {
    player = world().findWithTag(Tags::Player);
}

void AttachedPlayer::tick() {
    if (!player) return;
    object().setPosition(player->position());
    object().setRotation(0);
}

} // namespace game
