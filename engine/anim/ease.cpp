/*
 * Maps linear progress to eased progress with one closed formula for each curve.
 */
#include "engine/anim/ease.h"
#include "engine/base/math.h"
#include <cmath>

namespace eng {

namespace {
// Four parabolas of equal curvature, each shifted to its own centre and lifted to peak at 1. For t
// = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about -0.045, giving 0.0156 + 0.75 = 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float applyEase(Ease ease, float t) {
    // Pins both ends exactly, free of rounding. Between them the back curves leave the range:
    // InBack at 0.5 is about -0.088, OutBack about 1.088.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float back = 1.70158f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(t * kPi)) / 2;
    case Ease::InBack:
        return t * t * ((back + 1) * t - back);
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((back + 1) * u + back);
    }
    case Ease::OutBounce:
        return outBounce(t);
    }
    // Reached by a value outside the enum, which then runs as linear.
    return t;
}

} // namespace eng
