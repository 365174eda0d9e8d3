#pragma once
#include "engine/base/enum_names.h"

namespace eng {

// Shapes of a tween's progress. Every curve starts at 0 and ends exactly at 1.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
};

// What a tween does after each of its loops: start over, or run back (yoyo).
enum class LoopType { Restart, Yoyo };

float applyEase(Ease ease, float t);

// Authored enums are written by name ("outQuad", "yoyo"); a number is read as the enum value.
template <> struct EnumNames<Ease> {
    static constexpr std::pair<Ease, const char*> table[] = {
        {Ease::Linear, "linear"},         {Ease::InQuad, "inQuad"},   {Ease::OutQuad, "outQuad"},
        {Ease::InOutQuad, "inOutQuad"},   {Ease::InCubic, "inCubic"}, {Ease::OutCubic, "outCubic"},
        {Ease::InOutCubic, "inOutCubic"}, {Ease::InSine, "inSine"},   {Ease::OutSine, "outSine"},
        {Ease::InOutSine, "inOutSine"},   {Ease::InBack, "inBack"},   {Ease::OutBack, "outBack"},
        {Ease::OutBounce, "outBounce"},
    };
};

template <> struct EnumNames<LoopType> {
    static constexpr std::pair<LoopType, const char*> table[] = {{LoopType::Restart, "restart"},
                                                                 {LoopType::Yoyo, "yoyo"}};
};

} // namespace eng
