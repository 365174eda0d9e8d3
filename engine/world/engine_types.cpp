/*
 * Runs the four engine subsystem registrations one time per process; a static flag makes later
 * calls return at once.
 */
#include "engine/world/engine_types.h"
#include "engine/anim/anim_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

namespace eng {

void registerEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerRenderTypes();
    registerAnimTypes();
    registerPhysicsTypes();
    registerUiTypes();
}

} // namespace eng
