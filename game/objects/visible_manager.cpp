/*
 * Shows and dims a chain of spheres as the player passes through them. Start-up makes each one
 * transparent with its children off; tick then polls the listeners' sEnter and sExit flags.
 * Entering a sphere dims the one before it in the list, and leaving it brings that one back. After
 * a win the spheres are switched off instead.
 */
#include "game/objects/visible_manager.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/sphere_listener.h"
#include "game/objects/portal_jump.h"

namespace game {

namespace {

void SetAlpha(eng::Object& go, float alpha) {
    if (auto* sprite = go.get<eng::SpriteRenderer>()) sprite->color.a = alpha;
}

void SetBelow(eng::Object& go, bool on) {
    for (auto& c : go.children()) {
        // Sets the flag on every descendant, so one that was switched off separately comes on
        // again with the rest.
        c->setActive(on);
        SetBelow(*c, on);
    }
}

} // namespace

void VisibleManager::describe(eng::TypeBuilder<VisibleManager>& t) {
    t.field("sphereListeners", &VisibleManager::sphereListeners);
}

void VisibleManager::onStarted() {
    for (auto& l : sphereListeners)
        if (l) InitColor(l->object());
}

void VisibleManager::InitColor(eng::Object& go) {
    SetAlpha(go, 0);
    SetChildren(go, false);
}

void VisibleManager::SetChildren(eng::Object& go, bool isActive) {
    SetBelow(go, isActive);
}

void VisibleManager::SphereAppear(eng::Object& go) {
    SetAlpha(go, 1);
    SetChildren(go, true);
}

void VisibleManager::SphereDisappear(eng::Object& go) {
    SetAlpha(go, 0.2f);
    SetChildren(go, false);
}

void VisibleManager::tick() {
    size_t n = sphereListeners.size();
    if (n <= 1) return;
    if (LevelWon()) {
        for (auto& l : sphereListeners)
            if (l) l->object().setActive(false);
        return;
    }
    auto at = [&](size_t i) { return sphereListeners[i].get(); };
    if (at(0) && at(0)->sEnter) SphereAppear(at(0)->object());
    // Goes outermost to innermost, so with several flags up the innermost wins: if 1 and 2 are
    // both entered, 1 appears and is then dimmed in favour of 2.
    for (size_t i = 0; i + 1 < n; ++i)
        if (at(i + 1) && at(i + 1)->sEnter) {
            if (at(i)) SphereDisappear(at(i)->object());
            SphereAppear(at(i + 1)->object());
        }
    // Runs after the entries, so an exit overrides an entry in the same tick. The early return for
    // n <= 1 also keeps the unsigned n - 1 from wrapping.
    for (size_t i = n - 1; i >= 1; --i)
        if (at(i) && at(i)->sExit) {
            SphereDisappear(at(i)->object());
            if (at(i - 1)) SphereAppear(at(i - 1)->object());
        }
}

} // namespace game
