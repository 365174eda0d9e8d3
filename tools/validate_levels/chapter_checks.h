#pragma once
#include <string>
#include <vector>

namespace eng {
class Object;
class World;
} // namespace eng

namespace levelcheck {

// What portals, the food and barrier conversion, sphere visibility and hidden light rely on:
// portal pairs complete, reachable and landing somewhere safe, transfer portals on their
// food's orbit, conversion groups "first" to "fourth" as the level's sequence expects them,
// hidden light under "PlayGround" with a trigger that reveals it, spheres listed outermost
// first and not inside one another.
std::vector<std::string> CheckChapterObjects(eng::World& world, eng::Object& level);

} // namespace levelcheck
