/*
 * Fits the picture on enabling and again late in each frame, so it follows a parent whose size
 * changes.
 */
#include "game/level_ui/cover_picture.h"
#include "engine/base/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include <algorithm>

namespace game {

void CoverPicture::onEnabled() {
    fit();
}

void CoverPicture::lateTick() {
    fit();
}

void CoverPicture::fit() {
    auto* image = object().get<eng::Image>();
    auto* rect = object().get<eng::RectTransform>();
    eng::Object* parent = object().parent();
    auto* area = parent ? parent->get<eng::RectTransform>() : nullptr;
    if (!image || !image->sprite || !rect || !area) return;
    eng::Vec2 room = area->size();
    float w = static_cast<float>(image->sprite->width),
          h = static_cast<float>(image->sprite->height);
    if (w <= 0 || h <= 0 || room.x <= 0 || room.y <= 0) return;
    // The larger ratio covers both sides: a 200 by 100 picture in a 300 by 300 area takes 3, not
    // 1.5, and becomes 600 by 300.
    float s = std::max(room.x / w, room.y / h);
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {w * s, h * s};
}

} // namespace game
