#pragma once
#include <string>
#include <vector>

namespace eng {
class Object;
} // namespace eng

namespace levelcheck {

// Whether the level is a word level (it carries the sentence puzzle).
bool IsWordLevel(const eng::Object& level);

// Checks a word level's template against what its puzzle and menus rely on: numbered slots
// and cards that match one for one and match the sentence's keys in the dictionary, each card
// knowing every slot, a start that is not already solved, and the named objects of the menus.
std::vector<std::string> CheckWordLevel(const std::string& name, eng::Object& level);

} // namespace levelcheck
