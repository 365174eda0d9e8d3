/*
 * Spawns stones in a pattern chosen each tick by the level name, as long as canSpawn is set and
 * the spawn gate is open. All patterns count `time` up by 0.01 a tick and reset it after an
 * attempt, while Stream first waits for waveTime. SpawnManager writes canSpawn and both counters
 * from outside to start and stop a spawner.
 */
#include "game/objects/spawn_barrier_chapter7.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/objects/barrier_360_move.h"
#include "game/objects/barrier_45_move.h"
#include "game/objects/barrier_any_move.h"
#include "game/objects/food_orbit.h"
#include "game/objects/spawn_gate.h"
#include "game/shell/level_manager.h"

namespace game {

void SpawnBarrier_chapter7::describe(eng::TypeBuilder<SpawnBarrier_chapter7>& t) {
    using S = SpawnBarrier_chapter7;
    t.field("blackHole", &S::blackHole)
        .field("timer", &S::timer)
        .field("waveTimer", &S::waveTimer)
        .field("count_7_1", &S::count_7_1)
        .field("Barriers", &S::Barriers)
        .field("canSpawn", &S::canSpawn);
}

void SpawnBarrier_chapter7::onStarted() {
    playerMove = FindPlayerMove(world());
    tar = object().find("tar");
}

void SpawnBarrier_chapter7::tick() {
    if (!canSpawn || !SpawnGateOpen(world(), playerMove.get())) return;
    const std::string& level = LevelManager::_instance()->levelName;
    if (level == "Level_2_1")
        Wall();
    else if (level == "Level_2_2")
        Burst();
    else if (level == "Level_2_3")
        Stream();
}

void SpawnBarrier_chapter7::Wall() {
    time += 0.01f;
    if (time <= timer) return;
    for (int i = 0; i < count_7_1; ++i) {
        // One draw serves both x and y, which puts the stones on the parent's diagonal at whole
        // steps from -10 to 9. Two stones may land on the same spot.
        float b = static_cast<float>(world().random().range(-10, 10));
        eng::Object* stone = CloneRandom(world(), Barriers, &object());
        // A failed clone ends this wall, but the timer still resets, so the next try comes a full
        // interval later.
        if (!stone) break;
        stone->localPosition = {b, b, 1};
        stone->add<Barrier_45_Move>();
    }
    time = 0;
}

void SpawnBarrier_chapter7::Burst() {
    time += 0.01f;
    if (time <= timer) return;
    for (int i = 0; i < 6 && blackHole; ++i) {
        eng::Object* stone = CloneRandom(world(), Barriers, blackHole.get());
        if (!stone) break;
        // The stones are children of the black hole, so local zero is its centre.
        stone->localPosition = {0, 0, 0};
        stone->add<Barrier_360_Move>();
    }
    time = 0;
}

void SpawnBarrier_chapter7::Stream() {
    waveTime += 0.01f;
    // Stream never rewinds waveTime, so this wait happens once and stones then follow at the
    // `timer` interval. SpawnManager::EnableSpawn brings the wait back by setting waveTime to 0.5
    // below its limit.
    if (waveTime <= waveTimer) return;
    time += 0.01f;
    if (time <= timer) return;
    if (eng::Object* stone = CloneRandom(world(), Barriers, &object())) {
        stone->setPosition(object().position());
        auto* move = stone->add<Barrier_any_Move>();
        // The full offset to the child is passed on, not a unit vector, so its length is the
        // distance to `tar`.
        if (tar)
            move->dir = tar->position() - object().position();
        else
            world().log().line(kNoTar);
    }
    time = 0;
}

} // namespace game
