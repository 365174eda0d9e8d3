#pragma once
#include "engine/base/math.h"

namespace eng {
class Behaviour;
class Body2D;
class Object;
} // namespace eng

namespace game {

// The pieces the barrier motions share.

// Sets the body's velocity toward `target` at `speed` (zero when they coincide).
void SteerToward(eng::Object& barrier, eng::Body2D* rb, const eng::Object& target, float speed);
// A sinking barrier shrinks a step toward nothing and loses its "effect" child.
void ShrinkStep(eng::Object& barrier, float dt);
// Touching a black hole: shrink away over a second, then the owner's DestroyMe removes it.
void StartSinking(eng::Behaviour& owner, bool& isDead);
bool IsBlackHole(const eng::Object& o);

} // namespace game
