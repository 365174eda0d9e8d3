#pragma once
// What a level must keep true while it is played, read from the level as it opens. Each
// check appends one line a problem.
#include <string>
#include <vector>

namespace eng {
class Object;
class World;
} // namespace eng

namespace levelcheck {

using Problems = std::vector<std::string>;

// Every field's planet keeps something deadly at its centre after its black hole has grown
// (a grown hole switches its own collider off) or burst.
void CheckPlanetsStayDeadly(eng::Object& level, Problems& out);

// Each sphere path lights only what the player is at: one sphere inside the one before it,
// or, first in a path, the neighbouring field's sphere across the lens; with more than one
// field, leaving a sphere for the other one dims it (it is not only ever first in a path).
void CheckSpherePaths(eng::Object& level, Problems& out);

// Each source of danger waves reaches a piece of light that cannot be taken from above the
// full-grown wave (the endless sky's waves press the low orbits instead).
void CheckWavesThreaten(eng::World& world, eng::Object& level, Problems& out);

// Every lane of a diagonal wall crosses the view at 16:9 and at 4:3, and ends in something
// that takes its stones.
void CheckWallLanes(eng::World& world, eng::Object& level, Problems& out);

// The captions over the play (the chapter title, the instruction line) and the hearts stay
// clear of the planets, black holes, barriers and light at 16:9 and 4:3.
void CheckOverlays(eng::World& world, eng::Object& level, Problems& out);

} // namespace levelcheck
