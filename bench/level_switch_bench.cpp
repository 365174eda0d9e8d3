#include "engine/testing/harness.h"
#include "game/game.h"
#include "game/shell/level_manager.h"
#include <benchmark/benchmark.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

// A switch into a level (LevelManager::OpenNormalLevel: the cached template cloned, its created
// and enabled hooks run) against the yardstick of parsing the JSON text of the level's files
// alone: its own file and every template it includes. Target: a switch within twice that.

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void collectIncludes(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto it = j.find("include"); it != j.end() && it->is_string())
            out.insert(it->get<std::string>());
        for (const auto& [key, value] : j.items())
            collectIncludes(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j)
            collectIncludes(value, out);
    }
}

// The texts of the level's file and of every file it includes, nested includes too; nothing
// when one of them is missing.
std::optional<std::vector<std::string>> levelFiles(const std::string& level) {
    std::vector<std::string> texts;
    std::set<std::string> seen, pending{"Levels/" + level};
    while (!pending.empty()) {
        std::string path = *pending.begin();
        pending.erase(pending.begin());
        if (!seen.insert(path).second) continue;
        auto text = readFile(std::string(GD_ASSET_DIR) + "/" + path + ".json");
        if (!text) return std::nullopt;
        texts.push_back(std::move(*text));
        std::set<std::string> found;
        collectIncludes(nlohmann::json::parse(texts.back(), nullptr, false), found);
        pending.insert(found.begin(), found.end());
    }
    return texts;
}

void BM_ParseLevelFiles(benchmark::State& state, const char* level) {
    auto texts = levelFiles(level);
    if (!texts) {
        state.SkipWithError("no such level");
        return;
    }
    for (auto _ : state)
        for (const std::string& text : *texts)
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
}

void BM_SwitchIntoLevel(benchmark::State& state, const char* level) {
    game::defineLayers();
    game::registerGameTypes();
    eng::Harness h;
    if (!game::startLevel(h.world(), level)) {
        state.SkipWithError("no such level");
        return;
    }
    game::LevelManager* levels = game::LevelManager::_instance();
    for (auto _ : state) {
        levels->OpenNormalLevel(level);
        state.PauseTiming();
        h.world().destroy(levels->cur_level.get()); // keep one level alive at a time
        h.step();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(BM_ParseLevelFiles, Level_0_1, "Level_0_1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SwitchIntoLevel, Level_0_1, "Level_0_1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseLevelFiles, Level_0_2, "Level_0_2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SwitchIntoLevel, Level_0_2, "Level_0_2")->Unit(benchmark::kMicrosecond);
// The largest of chapters 1, 5, 6 and 7 by its files.
BENCHMARK_CAPTURE(BM_ParseLevelFiles, Level_7_2, "Level_7_2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SwitchIntoLevel, Level_7_2, "Level_7_2")->Unit(benchmark::kMicrosecond);

} // namespace
