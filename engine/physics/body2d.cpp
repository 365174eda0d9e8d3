#include "engine/physics/body2d.h"
#include "engine/world/world.h"
#include "engine/physics/physics_world.h"

namespace eng {

void Body2D::onEnabled() {
    world().physics().add(*this);
}

void Body2D::onDisabled() {
    world().physics().remove(*this);
}

} // namespace eng
