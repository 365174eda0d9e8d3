/*
 * Moves a row of planets sideways while the pointer is held and settles it after the release.
 * tick() turns pointer events into the held_ and isChoosing states; drag() runs for moves during a
 * hold, and snap() runs at the end of a tick while isChoosing is set. A new press clears
 * isChoosing, so a drag takes over from a snap.
 */
#include "game/menus/drag_planets.h"
#include "engine/assets/fields.h"
#include "engine/input/input.h"
#include "engine/world/world.h"
#include <cmath>
#include <string>

namespace game {

void DragPlanets::describe(eng::TypeBuilder<DragPlanets>& t) {
    t.field("dragSpeed", &DragPlanets::dragSpeed)
        .field("backSpeed", &DragPlanets::backSpeed)
        .field("ChoosePos", &DragPlanets::ChoosePos)
        .field("isChoosing", &DragPlanets::isChoosing);
}

namespace {

// Adds the object before its descendants, so entry 0 is the row itself; snap() therefore starts at
// 1.
void collect(eng::Object& o, std::vector<eng::Ref<eng::Object>>& out) {
    out.push_back(o.ref());
    for (auto& c : o.children())
        collect(*c, out);
}

} // namespace

void DragPlanets::onStarted() {
    planets.clear();
    collect(object(), planets);
}

void DragPlanets::tick() {
    for (const eng::PointerEvent& e : world().input().events()) {
        switch (e.kind) {
        case eng::PointerEvent::Down:
            held_ = true;
            isChoosing = false;
            first = e.position;
            break;
        case eng::PointerEvent::Up:
            held_ = false;
            isChoosing = true;
            break;
        case eng::PointerEvent::Move:
            if (held_) drag(e.position);
            break;
        case eng::PointerEvent::Wheel:
            break;
        }
    }
    if (isChoosing) snap();
}

void DragPlanets::drag(eng::Vec2 pointer) {
    isChoosing = false;
    second = pointer;
    // The step depends on frame time, not on how far the pointer went: at speed 10 and a 0.02
    // second frame each move event shifts the row by 0.2.
    float step = dragSpeed * world().time().deltaTime;
    eng::Vec3 p = object().position();
    // Both tests can hold at once; the two moves then cancel out.
    if (second.x < first.x || second.y > first.y) p.x += step;
    if (second.x > first.x || second.y < first.y) p.x -= step;
    object().setPosition(p);
    // The next move is compared with this position, not with the press, so turning back reverses
    // the row at once.
    first = second;
}

void DragPlanets::snap() {
    if (!ChoosePos) return;
    for (size_t k = 1; k < planets.size(); ++k) {
        if (!planets[k]) continue;
        float d = (ChoosePos->position() - planets[k]->position()).length();
        // On equal distances the later planet is taken.
        if (minDistance >= std::abs(d)) {
            minDistance = d;
            minIndex = static_cast<int32_t>(k);
            MouseUpParentPos = object().position();
        }
    }
    world().log().line(std::to_string(minIndex));
    eng::Vec3 target = MouseUpParentPos + eng::Vec3{0, minDistance, 0};
    object().setPosition(target);
    if ((object().position() - target).length() < 0.01f) isChoosing = false;
}

} // namespace game
