/*
 * Names are cut at underscores, and the pieces that should be numbers are parsed strictly, with an
 * empty result instead of an exception. ParseLevelName builds on both steps: "Level_1_3" gives
 * chapter 1, level 3, while "Start_0" has two parts and gives nothing.
 */
#include "game/shell/level_name.h"
#include <charconv>

namespace game {

std::vector<std::string> SplitName(std::string_view name) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t at = name.find('_', from);
        // Empty pieces are kept and an empty name gives one empty part, so the result has at least
        // one element.
        parts.emplace_back(name.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

std::optional<std::string_view> NamePart(std::string_view name, size_t index) {
    size_t from = 0;
    for (; index > 0; --index) {
        size_t at = name.find('_', from);
        if (at == std::string_view::npos) return std::nullopt;
        from = at + 1;
    }
    // For the last part find returns npos; npos - from is still larger than what is left, and
    // substr stops at the end.
    return name.substr(from, name.find('_', from) - from);
}

std::optional<int> NameNumber(std::string_view name, size_t index) {
    auto part = NamePart(name, index);
    return part ? ParseNumber(*part) : std::nullopt;
}

std::string LevelNameOf(std::string_view objectName) {
    return std::string(objectName.substr(0, objectName.find('(')));
}

std::optional<int> ParseNumber(std::string_view digits) {
    // from_chars would accept a leading minus, so "-3" is turned away here.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "12a" stops before the "a" and fails the end check; a number too large for int sets ec.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<LevelNumber> ParseLevelName(std::string_view name) {
    auto parts = SplitName(name);
    if (parts.size() != 3 || parts[0] != "Level") return std::nullopt;
    auto chapter = ParseNumber(parts[1]);
    auto level = ParseNumber(parts[2]);
    if (!chapter || !level) return std::nullopt;
    return LevelNumber{*chapter, *level};
}

} // namespace game
