#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"

namespace eng {

// Authored as whole numbers: 0 dynamic, 1 kinematic, 2 static.
enum class BodyType { Dynamic, Kinematic, Static };

// A 2D body on a scene object; the colliders on the object and below it (down to the next
// body) move with it. Before each physics step the body is put where its node is, so moving
// the node by its transform always wins; after the step dynamic and kinematic bodies write
// their new position (and, without fixedRotation, rotation) back to the node. A kinematic body
// moves by its velocity, keeps it, and nothing pushes it; a static one moves only with its
// node. One body per object; disabling it leaves its colliders as if it were gone.
class Body2D : public Behaviour {
  public:
    static void describe(TypeBuilder<Body2D>& t);
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 0;    // nothing falls unless a level says so
    Vec2 velocity;             // units per second; collisions change it on dynamic bodies
    float angularVelocity = 0; // degrees per second; ignored while fixedRotation is set
    bool fixedRotation = true;

    void onEnabled() override;
    void onDisabled() override;

  private:
    friend class PhysicsWorld;
    int slot_ = -1; // index in the physics world while the body is on
};

} // namespace eng
