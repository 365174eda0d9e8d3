#pragma once
#include <memory>
#include <vector>

namespace eng {
class Object;
struct Template;
class World;
} // namespace eng

namespace game {

class PlayerMove;

// The spawners work only while the level is in play: not won, not over, the player alive and
// started, the game not paused (time scale above 0.1).
bool SpawnGateOpen(eng::World& world, const PlayerMove* player);
// Clones one of the templates, chosen uniformly, under `parent`; null when there are none.
eng::Object* CloneRandom(eng::World& world, const std::vector<std::shared_ptr<eng::Template>>& from,
                         eng::Object* parent);

} // namespace game
