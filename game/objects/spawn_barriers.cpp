/*
 * Drops homing stones at random points on one of three circles around the black hole. While the
 * gate is open, each tick advances the counter and draws a new point, but only the point drawn
 * when the counter passes `timer` is used.
 */
#include "game/objects/spawn_barriers.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/objects/barrier_move.h"
#include "game/objects/food_orbit.h"
#include "game/objects/spawn_gate.h"
#include <algorithm>
#include <cmath>

namespace game {

void SpawnBarriers::describe(eng::TypeBuilder<SpawnBarriers>& t) {
    t.field("timer", &SpawnBarriers::timer)
        .field("BlackHole", &SpawnBarriers::BlackHole)
        .field("Barriers", &SpawnBarriers::Barriers)
        .field("radius_1", &SpawnBarriers::radius_1)
        .field("radius_2", &SpawnBarriers::radius_2)
        .field("radius_3", &SpawnBarriers::radius_3);
}

void SpawnBarriers::onStarted() {
    playerMove = FindPlayerMove(world());
}

void SpawnBarriers::tick() {
    eng::World& w = world();
    if (!SpawnGateOpen(w, playerMove.get()) || !BlackHole) return;
    time += 0.01f;
    const float radii[] = {radius_1, radius_2, radius_3};
    float r = radii[w.random().range(0, 3)];
    bool upper = w.random().range(0, 2) == 0;
    eng::Vec3 c = BlackHole->position();
    float x = w.random().range(c.x - r, c.x + r);
    // Solves the circle for y: with r = 10 and x 6 from the centre, h is 8. The max keeps a
    // rounding error at the rim from putting a negative number under the root. An even draw in x
    // puts more stones per length of arc near the top and bottom than at the sides.
    float h = std::sqrt(std::max(0.0f, r * r - (x - c.x) * (x - c.x)));
    spawnPosition = {x, upper ? c.y + h : c.y - h, 1};
    if (time <= timer) return;
    // Reset before cloning, so a failed clone waits out another interval instead of retrying every
    // tick.
    time = 0;
    eng::Object* stone = CloneRandom(w, Barriers, BlackHole->root());
    if (!stone) return;
    stone->setPosition(spawnPosition);
    stone->setRotation(0);
    stone->add<Barrier_Move>()->Blackhole(BlackHole.get());
}

} // namespace game
