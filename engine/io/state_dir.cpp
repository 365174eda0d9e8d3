/*
 * Takes the first of the two environment variables that starts with a slash and appends the
 * folder; it only builds the path and creates nothing.
 */
#include "engine/io/state_dir.h"
#include <cstdlib>
#include <filesystem>

namespace eng {

std::string defaultStateDir(const std::string& folder) {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / folder).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".local/state" / folder).string();
    return "";
}

} // namespace eng
