#pragma once

namespace eng {

// Registers Body2D and the colliders with their authored fields. Safe to call more than once.
void registerPhysicsTypes();

} // namespace eng
