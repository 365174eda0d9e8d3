#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The play levels in the built asset root, by name, found when the benchmarks start: levels
// added later are measured without touching the benchmarks.
inline std::vector<std::string> shippedLevels() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(GD_ASSET_DIR "/Levels", ec)) {
        std::string name = e.path().stem().string();
        if (e.path().extension() == ".json" && name.rfind("Level_", 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}
