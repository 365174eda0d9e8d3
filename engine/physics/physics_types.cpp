/*
 * Adds the body and the four concrete colliders to the shared Registry under their type names; a
 * static flag makes later calls return before adding anything twice.
 */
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
    r.add<Body2D>("Body2D");
    r.add<CircleCollider>("CircleCollider");
    r.add<BoxCollider>("BoxCollider");
    r.add<PolygonCollider>("PolygonCollider");
    r.add<EdgeCollider>("EdgeCollider");
}

} // namespace eng
