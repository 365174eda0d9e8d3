#pragma once
#include "engine/base/math.h"
#include <memory>

namespace eng {
class Behaviour;
class Object;
struct Template;
} // namespace eng

namespace game {

// What every portal move shares: the cue text (run as a sequence of `owner`), and the sound
// "portal1".."portal3".
void PortalCue(eng::Behaviour& owner, const char* textKey);
void PortalSound(eng::Behaviour& owner);
// The short-lived effect at `at`, with no rotation, removed after `life` seconds.
void PortalEffect(eng::Behaviour& owner, const std::shared_ptr<eng::Template>& effect, eng::Vec3 at,
                  float life);
// True while portals must not move anyone: paused or a tip open.
bool PortalsFrozen(eng::Behaviour& owner);
// Puts the player at `at` turned to `rotation`; its trail starts afresh there rather than
// drawing a streak across the jump.
void MovePlayer(eng::Object& player, eng::Vec3 at, float rotation);
bool LevelWon();

} // namespace game
