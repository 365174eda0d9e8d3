#pragma once
#include "engine/anim/authored_tween.h"
#include "engine/base/math.h"

namespace eng {

// What an authored tween drives on its own object.
enum class TweenKind {
    Move,      // world position to endValue
    LocalMove, // local position to endValue
    MoveX,     // one world axis to endFloat
    MoveY,
    LocalMoveX, // one local axis to endFloat
    LocalMoveY,
    Scale,       // local scale to endValue
    Rotate,      // world rotation to endFloat degrees
    LocalRotate, // local rotation to endFloat degrees
    Fade,        // alpha of what draws it (see visual.h) to endFloat
    Color,       // colour of what draws it to endColor
};

template <> struct EnumNames<TweenKind> {
    static constexpr std::pair<TweenKind, const char*> table[] = {
        {TweenKind::Move, "move"},
        {TweenKind::LocalMove, "localMove"},
        {TweenKind::MoveX, "moveX"},
        {TweenKind::MoveY, "moveY"},
        {TweenKind::LocalMoveX, "localMoveX"},
        {TweenKind::LocalMoveY, "localMoveY"},
        {TweenKind::Scale, "scale"},
        {TweenKind::Rotate, "rotate"},
        {TweenKind::LocalRotate, "localRotate"},
        {TweenKind::Fade, "fade"},
        {TweenKind::Color, "color"},
    };
};

// A tween authored on a template: {"type": "TweenAnimation", "kind": "fade", "endFloat": 0,
// "duration": 0.5, "ease": "inOutSine", "loops": -1, "loopType": "yoyo"}.
class TweenAnimation : public AuthoredTween {
  public:
    static void describe(TypeBuilder<TweenAnimation>& t);
    TweenKind kind = TweenKind::Move;
    Vec3 endValue;
    float endFloat = 0;
    eng::Color endColor;
    Ease ease = Ease::OutQuad;
    bool relative = false; // the end value is an offset from the start value

  protected:
    Tween make() override;
};

} // namespace eng
