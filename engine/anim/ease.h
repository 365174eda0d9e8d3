#pragma once
#include "engine/assets/fields.h"
#include <optional>
#include <string_view>
#include <utility>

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
template <class E> struct EnumNames;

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

template <class E> std::optional<E> enumFromName(std::string_view name) {
    for (auto& [value, n] : EnumNames<E>::table)
        if (name == n) return value;
    return std::nullopt;
}

template <class E> const char* enumName(E value) {
    for (auto& [v, n] : EnumNames<E>::table)
        if (v == value) return n;
    return "?";
}

template <class E> struct NamedEnumField {
    static Json save(const E& v) { return enumName(v); }
    static void load(E& v, const Json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        auto named = j.is_string() ? enumFromName<E>(j.get<std::string>()) : std::nullopt;
        if (!named) {
            std::string names;
            for (auto& [value, n] : EnumNames<E>::table)
                names += std::string(names.empty() ? "" : ", ") + n;
            ctx.fail("expects one of " + names);
        }
        v = *named;
    }
    static void copy(E& d, const E& s, const CloneMap&) { d = s; }
};

template <> struct FieldTraits<Ease> : NamedEnumField<Ease> {};
template <> struct FieldTraits<LoopType> : NamedEnumField<LoopType> {};

} // namespace eng
