#include "engine/physics/body2d.h"
#include "engine/base/scene.h"
#include "engine/physics/physics_world.h"

namespace eng {

void Body2D::onEnabled() {
    scene().server<PhysicsWorld>().add(*this);
}

void Body2D::onDisabled() {
    scene().server<PhysicsWorld>().remove(*this);
}

} // namespace eng
