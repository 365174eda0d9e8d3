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
    r.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("isMain", &Camera::isMain)
        .field("postProcessingEnabled", &Camera::postProcessingEnabled)
        .field("bloom", &Camera::bloom)
        .method("switchEffectsOff", &Camera::switchEffectsOff);
    r.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("size", &SpriteRenderer::size);
    r.add<TrailRenderer>("TrailRenderer")
        .field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("color", &TrailRenderer::color)
        .field("sprite", &TrailRenderer::sprite)
        .field("sortingOrder", &TrailRenderer::sortingOrder);
}

} // namespace eng
