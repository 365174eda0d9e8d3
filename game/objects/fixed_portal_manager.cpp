/*
 * Checks the authored portal list each frame for an entrance the player has entered and moves the
 * player to the next portal in the list. Entrances and exits are paired by position, so the order
 * of `portals` matters.
 */
#include "game/objects/fixed_portal_manager.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/tags.h"
#include "game/objects/portal.h"
#include "game/objects/portal_jump.h"
#include "game/shell/main_container.h"

namespace game {

void FixedPortalManager::describe(eng::TypeBuilder<FixedPortalManager>& t) {
    t.field("portals", &FixedPortalManager::portals)
        .field("player", &FixedPortalManager::player)
        .field("effectGo", &FixedPortalManager::effectGo);
}

void FixedPortalManager::onStarted() {
    player = world().findWithTag(Tags::Player);
}

void FixedPortalManager::InPortal(int index) {
    PortalSound(*this);
    // Needs a valid index and a non-null portal; tick checks both before calling.
    PortalEffect(*this, effectGo, portals[static_cast<size_t>(index)]->object().position(), 0.5f);
}

void FixedPortalManager::tick() {
    if (portals.empty() || PortalsFrozen(*this)) return;
    if (LevelWon())
        for (auto& p : portals)
            if (p) p->object().setActive(false);
    size_t n = portals.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // Portals 1 and 3 serve only as exits: with six portals the pairs are 0 to 1, 2 to 3 and 4
        // to 5.
        if (i == 1 || i == 3) continue;
        if (!portals[i] || !portals[i]->inPortal || !portals[i + 1]) continue;
        PortalCue(*this, MainContainer::transportText);
        InPortal(static_cast<int>(i + 1));
        eng::Object& exit = portals[i + 1]->object();
        // The player takes on the exit's rotation as well as its position.
        if (player) MovePlayer(*player, exit.position(), exit.rotation());
        // The player is in one place: a second entrance still flagged in this frame is stale.
        break;
    }
}

} // namespace game
