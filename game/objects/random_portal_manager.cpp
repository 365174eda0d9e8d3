/*
 * Moves the player from an entered portal to a randomly drawn other one. Start-up copies the
 * portals' objects into tempPortals, the pool of possible exits, and each tick passes an entered
 * portal to Jump. Jump takes the entrance out of the pool before the draw and puts it back at the
 * end, so the pool is whole again for the next jump.
 */
#include "game/objects/random_portal_manager.h"
#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/level/tags.h"
#include "game/objects/portal.h"
#include "game/objects/portal_jump.h"
#include "game/shell/main_container.h"
#include <algorithm>

namespace game {

void RandomPortalManager::describe(eng::TypeBuilder<RandomPortalManager>& t) {
    t.field("portals", &RandomPortalManager::portals)
        .field("blackhole", &RandomPortalManager::blackhole)
        .field("distance", &RandomPortalManager::distance)
        .field("player", &RandomPortalManager::player)
        .field("effectGo", &RandomPortalManager::effectGo);
}

void RandomPortalManager::onStarted() {
    if (portals.empty()) return;
    player = world().findWithTag(Tags::Player);
    tempPortals.clear();
    for (auto& p : portals) {
        if (!p) continue;
        tempPortals.emplace_back(&p->object());
        if (auto* sprite = p->object().get<eng::SpriteRenderer>())
            sprite->color = eng::Color{1, 1, 1, 0.5f};
    }
}

void RandomPortalManager::tick() {
    if (portals.empty() || PortalsFrozen(*this)) return;
    if (LevelWon())
        for (auto& p : portals)
            if (p) p->object().setActive(false);
    for (auto& p : portals) {
        if (!p || !p->inPortal) continue;
        // One entry, one jump: the flag would otherwise stay up until the next physics step
        // and throw the player on again from wherever it landed.
        p->inPortal = false;
        Jump(p->object());
    }
}

void RandomPortalManager::Jump(eng::Object& entered) {
    auto self = std::find_if(tempPortals.begin(), tempPortals.end(),
                             [&](const eng::Ref<eng::Object>& o) { return o.get() == &entered; });
    // A portal put in the list after onStarted is not in the pool, so entering it does nothing.
    if (self == tempPortals.end()) return;
    tempPortals.erase(self);
    // A lone portal has nowhere to send the player.
    if (tempPortals.empty()) {
        tempPortals.emplace_back(&entered);
        return;
    }
    PortalCue(*this, MainContainer::randomTransportText);
    // The draw leaves out its upper bound, so the result is a valid index: with four portals and
    // the entrance taken out, it gives 0, 1 or 2.
    index = world().random().range(0, static_cast<int>(tempPortals.size()));
    eng::Object* exit = tempPortals[static_cast<size_t>(index)].get();
    if (exit) {
        eng::Vec3 at = exit->position();
        eng::Vec3 toward = blackhole ? blackhole->position() - at : eng::Vec3{};
        toward.z = 0;
        float len = toward.length();
        // Scales the flat direction to the black hole to `distance`: for (6, 8) the length is 10,
        // and a distance of 3 gives (1.8, 2.4). A zero length, which also covers having no black
        // hole, gives no offset and avoids dividing by zero.
        offset = len > 0 ? toward * (distance / len) : eng::Vec3{};
        PortalEffect(*this, effectGo, at, 2);
        PortalSound(*this);
        if (player) MovePlayer(*player, at + offset, exit->rotation());
    }
    // Runs even when the drawn exit is gone, or the pool would shrink with every such jump.
    tempPortals.emplace_back(&entered);
}

} // namespace game
