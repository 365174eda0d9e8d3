#include "engine/physics/physics_types.h"
#include "engine/assets/fields.h"
#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"

namespace eng {

void registerPhysicsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::get();
    r.add<Body2D>("Body2D")
        .field("bodyType", &Body2D::bodyType)
        .field("gravityScale", &Body2D::gravityScale)
        .field("velocity", &Body2D::velocity)
        .field("angularVelocity", &Body2D::angularVelocity)
        .field("fixedRotation", &Body2D::fixedRotation);
    r.add<CircleCollider>("CircleCollider")
        .field("radius", &CircleCollider::radius)
        .field("offset", &CircleCollider::offset)
        .field<bool>("isTrigger", &CircleCollider::isTrigger);
    r.add<BoxCollider>("BoxCollider")
        .field("size", &BoxCollider::size)
        .field("offset", &BoxCollider::offset)
        .field<bool>("isTrigger", &BoxCollider::isTrigger);
    r.add<PolygonCollider>("PolygonCollider")
        .field("points", &PolygonCollider::points)
        .field<bool>("isTrigger", &PolygonCollider::isTrigger);
    r.add<EdgeCollider>("EdgeCollider")
        .field("points", &EdgeCollider::points)
        .field<bool>("isTrigger", &EdgeCollider::isTrigger);
}

} // namespace eng
