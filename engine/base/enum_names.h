#pragma once
#include <optional>
#include <string_view>
#include <utility>

namespace eng {

// Names of an enum's values, for enums that are written by name in files. Specialise it beside
// the enum with a `table` of {value, name} pairs.
template <class E> struct EnumNames;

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

} // namespace eng
