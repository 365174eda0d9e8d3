/*
 * Links canvases to the scene's UiSystem and works out what an object inherits from its ancestors.
 * Canvases register when enabled and unregister when disabled, while sizes and scale are asked of
 * the scene on each call, with fixed fallbacks outside one. The free functions walk the parent
 * chain afresh each time, so nothing is cached.
 */
#include "engine/ui/canvas.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/base/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace eng {

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    return object().scene() ? object().scene()->server<UiSystem>().scaleFactor() : 1.0f;
}

Vec2 Canvas::size() const {
    return object().scene() ? object().scene()->server<UiSystem>().canvasSize() : kReferenceSize;
}

Rect Canvas::screenRect() const {
    Vec2 s = object().scene() ? object().scene()->screenSize() : kReferenceSize;
    return {0, 0, s.x, s.y};
}

bool Canvas::isRootCanvas() const {
    return !object().parent() || !object().parent()->getInParent<Canvas>();
}

void Canvas::onCreated() {
    requireRectTransform(object());
}

void Canvas::onEnabled() {
    if (object().scene()) object().scene()->server<UiSystem>().trackCanvas(*this, true);
}

void Canvas::onDisabled() {
    if (object().scene()) object().scene()->server<UiSystem>().trackCanvas(*this, false);
}

namespace {
// Visits the object's own groups first, then those of every ancestor, skipping disabled ones. With
// none enabled the callers keep their starting values, 1 or true.
template <class F> void forGroups(const Object& o, F f) {
    for (const Object* x = &o; x; x = x->parent())
        for (const CanvasGroup* g : x->getAll<CanvasGroup>())
            if (g->enabled()) f(*g);
}
} // namespace

float groupAlpha(const Object& o) {
    float a = 1;
    // Alphas multiply: 0.5 inside 0.5 gives 0.25.
    forGroups(o, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool groupsInteractable(const Object& o) {
    bool on = true;
    forGroups(o, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool groupsBlockRaycasts(const Object& o) {
    bool on = true;
    forGroups(o, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

Canvas* rootCanvas(const Object& o) {
    Canvas* found = nullptr;
    // Each canvas found higher up replaces the previous one, so the topmost remains, or null
    // without any.
    for (const Object* x = &o; x; x = x->parent())
        if (Canvas* c = x->get<Canvas>()) found = c;
    return found;
}

} // namespace eng
