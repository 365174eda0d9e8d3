#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Where the assets are when no --assets flag names them: "assets" beside the program (a build
// tree), then the installed data folder "<prefix>/share/<dataFolder>" for a program in
// "<prefix>/bin". A folder counts when it holds the boot scene's folder "Scenes".
std::optional<std::filesystem::path> findAssetRoot(const std::filesystem::path& programDir,
                                                   const std::string& dataFolder);

// The one-line reason none was found, naming the places looked at.
std::string noAssetRootMessage(const std::filesystem::path& programDir,
                               const std::string& dataFolder);

// The folder of the running program.
std::filesystem::path programDir(const char* argv0);

} // namespace eng
