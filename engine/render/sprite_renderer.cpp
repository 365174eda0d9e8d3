#include "engine/render/sprite_renderer.h"

namespace eng {

Vec2 SpriteRenderer::drawSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    return {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
}

} // namespace eng
