#pragma once
#include <string>

namespace eng {

// A program's folder for what it keeps between runs that is not its saved progress (the
// window's placement, the log): $XDG_STATE_HOME/FOLDER, else ~/.local/state/FOLDER; empty
// (nothing kept) when neither variable gives an absolute path, since the base directory rules
// say a relative or empty one is to be ignored.
std::string defaultStateDir(const std::string& folder);

} // namespace eng
