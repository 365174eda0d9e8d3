/*
 * Adds a SetBoundary to the player when this object is created and hands it the two timeline
 * players; without a player nothing is added.
 */
#include "game/objects/boundary_manager.h"
#include "engine/anim/timeline_player.h"
#include "engine/world/world.h"
#include "game/level/tags.h"
#include "game/objects/set_boundary.h"

namespace game {

void BoundaryManager::onCreated() {
    m_player = world().findWithTag(Tags::Player);
    dangerPlay = object().find("boudary_sprite/bondary_danger");
    safePlay = object().find("boudary_sprite/bondary_safe");
    if (!m_player) return;
    setBoundary = m_player->add<SetBoundary>();
    // An animation object that is not found leaves the matching SetBoundary field as it was.
    if (dangerPlay) setBoundary->dangerPlay = dangerPlay->get<eng::TimelinePlayer>();
    if (safePlay) setBoundary->safePlay = safePlay->get<eng::TimelinePlayer>();
}

} // namespace game
