/*
 * Looks for the asset folder in a fixed order of places and takes the first that has a Scenes
 * directory inside. The failure message walks the same list, so it names just the places that were
 * tried.
 */
#include "engine/app/asset_root.h"
#include <system_error>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {
// For /usr/bin and "game" this gives /usr/bin/assets, then /usr/share/game.
std::vector<fs::path> candidates(const fs::path& programDir, const std::string& dataFolder) {
    std::vector<fs::path> out{programDir / "assets"};
    if (!dataFolder.empty()) out.push_back(programDir.parent_path() / "share" / dataFolder);
    return out;
}
} // namespace

std::optional<fs::path> findAssetRoot(const fs::path& programDir, const std::string& dataFolder) {
    for (const fs::path& c : candidates(programDir, dataFolder)) {
        // With an error code, an unreadable place counts as no match instead of throwing.
        std::error_code ec;
        if (fs::is_directory(c / "Scenes", ec)) return c.lexically_normal();
    }
    return std::nullopt;
}

std::string noAssetRootMessage(const fs::path& programDir, const std::string& dataFolder) {
    std::string places;
    for (const fs::path& c : candidates(programDir, dataFolder))
        places += (places.empty() ? "" : " or ") + c.lexically_normal().string();
    return "no assets in " + places + "; name them with --assets DIR";
}

fs::path programDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable link, argv0 is taken against the working directory.
    if (ec || self.empty()) self = fs::absolute(argv0 ? argv0 : "", ec);
    return self.parent_path();
}

} // namespace eng
