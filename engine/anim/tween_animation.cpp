/*
 * Builds the tween described by a template's fields. make() has drive() pick the tweener call for
 * the kind, which also decides whether endValue, endFloat or endColor is used, and then sets the
 * ease and the relative flag on the result.
 */
#include "engine/anim/tween_animation.h"
#include "engine/anim/tweener.h"
#include "engine/anim/visual.h"
#include "engine/assets/fields.h"
#include "engine/base/scene.h"

namespace eng {

void TweenAnimation::describe(TypeBuilder<TweenAnimation>& t) {
    t.field("kind", &TweenAnimation::kind)
        .field("endValue", &TweenAnimation::endValue)
        .field("endFloat", &TweenAnimation::endFloat)
        .field("endColor", &TweenAnimation::endColor)
        .field("ease", &TweenAnimation::ease)
        .field("relative", &TweenAnimation::relative);
    authoredTweenFields(t);
}

namespace {
Tween drive(Tweener& tw, Object* o, const TweenAnimation& a) {
    switch (a.kind) {
    case TweenKind::Move:
        return tw.move(o, a.endValue, a.duration);
    case TweenKind::LocalMove:
        return tw.localMove(o, a.endValue, a.duration);
    case TweenKind::MoveX:
        return tw.moveX(o, a.endFloat, a.duration);
    case TweenKind::MoveY:
        return tw.moveY(o, a.endFloat, a.duration);
    case TweenKind::LocalMoveX:
        return tw.localMoveX(o, a.endFloat, a.duration);
    case TweenKind::LocalMoveY:
        return tw.localMoveY(o, a.endFloat, a.duration);
    case TweenKind::Scale:
        return tw.scale(o, a.endValue, a.duration);
    case TweenKind::Rotate:
        return tw.rotate(o, a.endFloat, a.duration);
    case TweenKind::LocalRotate:
        return tw.localRotate(o, a.endFloat, a.duration);
    case TweenKind::Fade:
        // An object with no alpha to read starts from 1, and the colour case below falls back to a
        // default Color in the same way.
        return tw.to(
            o, [](Object& x) { return visual::alpha(x).value_or(1); },
            [](Object& x, float v) { visual::setAlpha(x, v); }, a.endFloat, a.duration);
    case TweenKind::Color:
        return tw.to(
            o, [](Object& x) { return visual::color(x).value_or(Color{}); },
            [](Object& x, Color v) { visual::setColor(x, v); }, a.endColor, a.duration);
    }
    // A kind outside the list gives an empty handle, on which the setters in make() do nothing.
    return {};
}
} // namespace

Tween TweenAnimation::make() {
    // With relative on, PropertyTween::begin() adds the end value to the start: alpha 1 with
    // endFloat -0.5 fades to 0.5.
    return drive(scene().server<Tweener>(), &object(), *this).setEase(ease).setRelative(relative);
}

} // namespace eng
