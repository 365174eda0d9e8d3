/*
 * Lists a body's authored fields and ties its enabled state to the scene's PhysicsWorld: enabling
 * adds the body there and disabling removes it, while the simulation itself is done elsewhere.
 */
#include "engine/physics/body2d.h"
#include "engine/assets/fields.h"
#include "engine/base/scene.h"
#include "engine/physics/physics_world.h"

namespace eng {

void Body2D::describe(TypeBuilder<Body2D>& t) {
    t.field("bodyType", &Body2D::bodyType)
        .field("gravityScale", &Body2D::gravityScale)
        .field("velocity", &Body2D::velocity)
        .field("angularVelocity", &Body2D::angularVelocity)
        .field("fixedRotation", &Body2D::fixedRotation);
}

void Body2D::onEnabled() {
    scene().server<PhysicsWorld>().add(*this);
}

void Body2D::onDisabled() {
    scene().server<PhysicsWorld>().remove(*this);
}

} // namespace eng
