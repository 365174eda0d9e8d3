/*
 * Makes pattern spawners take turns. Start-up collects them and gives the first four alternating
 * states; whenever `timer` runs out, tick inverts each one's canSpawn, so spawners that began
 * opposite stay opposite.
 */
#include "game/objects/spawn_manager.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/objects/spawn_barrier_chapter7.h"

namespace game {

void SpawnManager::describe(eng::TypeBuilder<SpawnManager>& t) {
    t.field("timer", &SpawnManager::timer);
}

void SpawnManager::onStarted() {
    spawners.clear();
    for (SpawnBarrier_chapter7* s : object().getAllInChildren<SpawnBarrier_chapter7>(true))
        spawners.emplace_back(s);
    EnableSpawn(0);
    DisableSpawn(1);
    EnableSpawn(2);
    DisableSpawn(3);
}

SpawnBarrier_chapter7* SpawnManager::at(int i) const {
    // Fewer than four spawners is an authoring fault the validator reports; here it only
    // means fewer take turns.
    if (i < 0 || static_cast<size_t>(i) >= spawners.size()) return nullptr;
    return spawners[static_cast<size_t>(i)].get();
}

void SpawnManager::EnableSpawn(int i) {
    SpawnBarrier_chapter7* s = at(i);
    if (!s) return;
    s->canSpawn = true;
    // Past its limit already, so Wall or Burst fires on the spawner's first tick with the gate
    // open.
    s->time = s->timer + 1;
    // Stream still waits about 50 of its ticks, since waveTime is 0.5 short and gains 0.01 a tick.
    s->waveTime = s->waveTimer - 0.5f;
}

void SpawnManager::DisableSpawn(int i) {
    if (SpawnBarrier_chapter7* s = at(i)) s->canSpawn = false;
}

void SpawnManager::tick() {
    time += world().time().deltaTime;
    if (time <= timer) return;
    // Covers spawners beyond the fourth too; those switch from whatever canSpawn they began with.
    for (int i = 0; i < static_cast<int>(spawners.size()); ++i) {
        SpawnBarrier_chapter7* s = at(i);
        if (!s) continue;
        if (s->canSpawn)
            DisableSpawn(i);
        else
            EnableSpawn(i);
    }
    time = 0;
}

} // namespace game
