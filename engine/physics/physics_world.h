#pragma once

namespace eng {

class World;

// The bridge to Box2D: bodies follow their nodes before a step, dynamic nodes follow their
// bodies after it, and contacts become trigger and collision calls.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    void step(float dt);

  private:
    World& world_;
};

} // namespace eng
