/*
 * Holds the test and the random cloning that the spawners share.
 */
#include "game/objects/spawn_gate.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"

namespace game {

bool SpawnGateOpen(eng::World& world, const PlayerMove* player) {
    const GameManager* referee = GameManager::_instance();
    // Without a game manager or a player the gate counts as closed.
    if (!referee || referee->isWin || referee->isOver) return false;
    if (!player || player->IsDead || !player->CanStart) return false;
    return world.time().timeScale > 0.1f;
}

eng::Object* CloneRandom(eng::World& world, const std::vector<std::shared_ptr<eng::Template>>& from,
                         eng::Object* parent) {
    if (from.empty()) return nullptr;
    const auto& t =
        from[static_cast<size_t>(world.random().range(0, static_cast<int>(from.size())))];
    // An empty slot in the list also gives null, so callers must check the result even when
    // templates exist.
    return t ? world.instantiate(*t, parent) : nullptr;
}

} // namespace game
