#pragma once
#include <string>
#include <vector>

namespace eng {
class Object;
class World;
} // namespace eng

namespace levelcheck {

// What the barrier, spawner, black-hole and boundary levels rely on: light the player can
// reach, spheres and light that can be touched, a player that does not start on its hole,
// spawners with something to spawn, boundaries with their phases. Appends one line a problem.
void CheckLevelObjects(eng::World& world, eng::Object& level, std::vector<std::string>& problems);

// A level with a player but no referee would never be won or lost.
std::vector<std::string> CheckRefereeless(eng::Object& level);

} // namespace levelcheck
