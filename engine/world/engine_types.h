#pragma once

namespace eng {

// Registers every component type of the platform layer (sprites, cameras, bodies, colliders,
// UI widgets, tweens, timelines...). Safe to call more than once.
void registerEngineTypes();

} // namespace eng
