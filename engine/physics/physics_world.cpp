#include "engine/physics/physics_world.h"

namespace eng {

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}

} // namespace eng
