/*
 * While the portals are not frozen, each tick closes them after a win, carries out a pending jump
 * and checks whether the first play area has run out of food. Opening happens once and is
 * remembered in showPortal. The entry portal's inPortal flag is the request for a jump, and the
 * manager clears it after moving the player.
 */
#include "game/objects/white_portal_manager.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/food_adhere.h"
#include "game/level/tags.h"
#include "game/objects/portal.h"
#include "game/objects/portal_jump.h"
#include "game/shell/main_container.h"

namespace game {

void WhitePortalManager::describe(eng::TypeBuilder<WhitePortalManager>& t) {
    using T = WhitePortalManager;
    t.field("portal_out", &T::portal_out)
        .field("portal_in", &T::portal_in)
        .field("playerPortal_in", &T::playerPortal_in)
        .field("playerPortal_out", &T::playerPortal_out)
        .field("effectGo", &T::effectGo)
        .field("playground1", &T::playground1)
        .field("player", &T::player)
        .field("showPortal", &T::showPortal);
}

void WhitePortalManager::onCreated() {
    claimInstance();
    // The manager is looked up at each call, so the callback gives null when there is no instance.
    // The lists are copied afresh each time, and the pointer returned leads into the manager, so
    // it must not outlive it.
    FoodTransferMove::whitePortals = []() -> const WhitePortalPairs* {
        WhitePortalManager* m = _instance();
        if (!m) return nullptr;
        m->pairs.portal_out = m->portal_out;
        m->pairs.portal_in = m->portal_in;
        return &m->pairs;
    };
}

void WhitePortalManager::onStarted() {
    player = world().findWithTag(Tags::Player);
    SetPlayerPortals(false);
}

void WhitePortalManager::SetPlayerPortals(bool on) {
    if (playerPortal_in) playerPortal_in->object().setActive(on);
    if (playerPortal_out) playerPortal_out->object().setActive(on);
}

void WhitePortalManager::tick() {
    if (PortalsFrozen(*this)) return;
    if (LevelWon()) SetPlayerPortals(false);
    if (playerPortal_in && playerPortal_in->inPortal && playerPortal_out) {
        PortalCue(*this, MainContainer::transportText);
        PortalSound(*this);
        eng::Object& exit = playerPortal_out->object();
        PortalEffect(*this, effectGo, exit.position(), 0.5f);
        if (player) MovePlayer(*player, exit.position(), exit.rotation());
        // Without this the player would be moved again on the next tick.
        playerPortal_in->inPortal = false;
    }
    if (!showPortal && playground1 && playground1->getAllInChildren<FoodAdhere>().empty())
        ShowPlayerPortals();
}

void WhitePortalManager::ShowPlayerPortals() {
    // Hiding the parent takes everything under it away too, not just this first entry.
    if (!portal_in.empty() && portal_in[0] && portal_in[0]->parent())
        portal_in[0]->parent()->setActive(false);
    PortalSound(*this);
    if (playerPortal_in) PortalEffect(*this, effectGo, playerPortal_in->object().position(), 0.5f);
    // Not on the frame of the win: the level is over and the portals stay shut.
    if (!LevelWon()) SetPlayerPortals(true);
    // Set even when a win kept the portals shut, so the sound and effect do not repeat each tick.
    showPortal = true;
}

} // namespace game
