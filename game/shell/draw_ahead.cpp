#include "game/shell/draw_ahead.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"

namespace game {

namespace {
// Shown once `root` is: every object from `o` up to below the root active, no group clear.
bool shownWith(const eng::Object& o, const eng::Object& root) {
    for (const eng::Object* at = &o; at && at != &root; at = at->parent()) {
        if (!at->activeSelf()) return false;
        if (auto* group = at->get<eng::CanvasGroup>(); group && group->alpha <= 0) return false;
    }
    return true;
}
} // namespace

void DrawAhead(eng::World& world, const eng::Sprite* sprite) {
    constexpr long kBigPixels = 256L * 1024;
    if (!sprite || !sprite->broken.empty()) return;
    // A sound sprite carries its file's size from loading; no need to read the header again.
    if (static_cast<long>(sprite->width) * sprite->height >= kBigPixels)
        world.assets().drawAhead(sprite->file);
}

void DrawAheadOf(eng::World& world, const eng::Object& root) {
    for (auto* image : root.getAllInChildren<eng::Image>(true))
        if (image->enabled() && image->color.a > 0 && shownWith(image->object(), root))
            DrawAhead(world, image->sprite.get());
    for (auto* sprite : root.getAllInChildren<eng::SpriteRenderer>(true))
        if (sprite->enabled() && sprite->color.a > 0 && shownWith(sprite->object(), root))
            DrawAhead(world, sprite->sprite.get());
}

} // namespace game
