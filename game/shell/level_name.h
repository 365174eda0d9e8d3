#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Level names are "Level_" + chapter + "_" + level, or "Start_0" for the menu. They come from
// clone names and from the saved state, so nothing here trusts its input.

// The parts of a name between the "_"s ("Level_1_3" gives "Level", "1", "3").
std::vector<std::string> SplitName(std::string_view name);

// Part `index` of a name split as above, read in place; nothing when the name has fewer parts.
std::optional<std::string_view> NamePart(std::string_view name, size_t index);

// The number that part `index` of a name spells; nothing when there is no such part or it is
// not a whole number.
std::optional<int> NameNumber(std::string_view name, size_t index);

// A clone's root is named after its template plus a suffix in parentheses; the level name is
// what comes before the first "(".
std::string LevelNameOf(std::string_view objectName);

// A whole string of decimal digits as a number; nothing for anything else (signs, spaces,
// empty, too large).
std::optional<int> ParseNumber(std::string_view digits);

struct LevelNumber {
    int chapter = 0;
    int level = 0;
};

// Chapter and level of a name of the form "Level_<chapter>_<level>"; nothing otherwise.
std::optional<LevelNumber> ParseLevelName(std::string_view name);

} // namespace game
