#include "game/objects/attached_player.h"
#include "engine/core/world.h"

namespace game {

void AttachedPlayer::onStarted() {
    player = world().findWithTag("Player");
}

void AttachedPlayer::tick() {
    if (!player) return;
    object().setPosition(player->position());
    object().setRotation(0);
}

} // namespace game
