#pragma once
#include <string>
#include <vector>

namespace eng {
class Object;
}

namespace levelcheck {

// The level menu a play level's canvas must carry: one live controller of the level's kind
// (help levels in chapter 0, collect levels elsewhere) with its pause panel, the caption
// labels, the pause button, the panels authored hidden, and every button with an id its
// controller knows. One line per problem.
std::vector<std::string> CheckLevelMenu(eng::Object& canvas, const std::string& levelName);

} // namespace levelcheck
