/*
 * Each tween here hands to() a getter and setter for one property, so the null check, the
 * zero-length case and the start are the same for them all. The lambdas capture nothing: they get
 * the target passed in on each call.
 */
#include "engine/anim/tweener.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

// The typed tweens of UI widgets and sprites.
namespace eng {

Tween Tweener::fade(CanvasGroup* g, float alpha, float duration) {
    return to(
        g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float v) { x.alpha = v; },
        alpha, duration);
}

// Writes alpha alone, leaving red, green and blue to other code; color() below writes all four, so
// where the two overlap the later writer also decides the alpha.
Tween Tweener::fade(Graphic* g, float alpha, float duration) {
    return to(
        g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; }, alpha,
        duration);
}

Tween Tweener::fade(SpriteRenderer* s, float alpha, float duration) {
    return to(
        s, [](SpriteRenderer& x) { return x.color.a; },
        [](SpriteRenderer& x, float v) { x.color.a = v; }, alpha, duration);
}

Tween Tweener::color(Graphic* g, Color c, float duration) {
    return to(
        g, [](Graphic& x) { return x.color; }, [](Graphic& x, Color v) { x.color = v; }, c,
        duration);
}

Tween Tweener::color(SpriteRenderer* s, Color c, float duration) {
    return to(
        s, [](SpriteRenderer& x) { return x.color; },
        [](SpriteRenderer& x, Color v) { x.color = v; }, c, duration);
}

Tween Tweener::fill(Image* i, float amount, float duration) {
    return to(
        i, [](Image& x) { return x.fillAmount; }, [](Image& x, float v) { x.fillAmount = v; },
        amount, duration);
}

// Both axes are driven together: to scroll one, pass the current value for the other.
Tween Tweener::scroll(ScrollRect* s, Vec2 normalized, float duration) {
    return to(
        s, [](ScrollRect& x) { return x.normalizedPosition(); },
        [](ScrollRect& x, Vec2 v) { x.setNormalizedPosition(v); }, normalized, duration);
}

} // namespace eng
