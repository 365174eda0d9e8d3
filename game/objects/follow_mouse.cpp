/*
 * Moves a UI element toward the point where the pointer was last released. Each release gives tick
 * a new target and a new random speed; every frame then closes a share of the remaining gap, so
 * the element slows down as it comes near.
 */
#include "game/objects/follow_mouse.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

void FollowMouse::describe(eng::TypeBuilder<FollowMouse>& t) {
    t.field("rectTrans", &FollowMouse::rectTrans)
        .field("targetPos", &FollowMouse::targetPos)
        .field("moveSpeed", &FollowMouse::moveSpeed);
}

void FollowMouse::onStarted() {
    rectTrans = object().get<eng::RectTransform>();
    moveSpeed = 1;
    // Starting with its own position as the target keeps the element still until the first
    // release.
    if (rectTrans) targetPos = rectTrans->anchoredPosition;
}

void FollowMouse::tick() {
    if (!rectTrans) return;
    eng::World& w = world();
    const eng::Input& input = w.input();
    if (input.pointerUp()) {
        // Screen pixels counted from the lower-left corner, taken as an anchored position.
        eng::Vec2 p = input.pointerPosition();
        targetPos = {p.x, w.screenSize().y - p.y};
        char line[64];
        std::snprintf(line, sizeof line, "(%.1f, %.1f)", targetPos.x, targetPos.y);
        w.log().line(line);
        moveSpeed = w.random().range(0.3f, 1.3f);
    }
    eng::Vec2& at = rectTrans->anchoredPosition;
    // The share is capped at 1, so a long frame lands on the target and does not overshoot. At
    // speed 1 a frame of 0.02 s closes 2% of the gap.
    if (std::fabs(at.x - targetPos.x) > 0.1f)
        at = at + (targetPos - at) * std::min(1.0f, w.time().deltaTime * moveSpeed);
}

} // namespace game
