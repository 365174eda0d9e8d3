/*
 * Enters the render behaviours in the shared registry under fixed names, a static flag making each
 * call after the first return at once.
 */
#include "engine/render/render_types.h"
#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace eng {

void registerRenderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::get();
    r.add<Camera>("Camera");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<TrailRenderer>("TrailRenderer");
}

} // namespace eng
