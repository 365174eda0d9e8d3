/*
 * Lists the sprite renderer's fields and works out its unscaled size.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/assets/fields.h"

namespace eng {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("size", &SpriteRenderer::size);
}

Vec2 SpriteRenderer::drawSize() const {
    // Both sides must be positive to count: {3, 0} falls through to the sprite, where 200 pixels
    // at 100 per unit give 2.
    if (size.x > 0 && size.y > 0) return size;
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    return {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
}

} // namespace eng
