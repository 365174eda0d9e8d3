// Both help levels played by the program itself from a fixed pointer script, and the dump at
// exit checked against the one recorded before the frame got faster: a cache or a short cut
// that changes what the game does shows here as the first field that differs.
#include "engine/sdl/driver.h"
#include "game/game.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kReplay = std::string(GD_TEST_DATA) + "/replay/";
constexpr const char* kTipsSeen = R"({"getBarrier": {"int": 1}, "getBlackHole": {"int": 1},
 "getBlue": {"int": 1}, "getWhite": {"int": 1}})";

Json readJson(const std::string& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

// The dump stores floats at float precision (seven digits), so equal runs print equal text;
// the comparison still says where two dumps part, which a text diff of 100 KB does badly.
std::string firstDifference(const Json& want, const Json& got, const std::string& at) {
    if (want.type() != got.type()) return at + ": " + want.dump() + " became " + got.dump();
    if (want.is_object()) {
        for (auto& [k, v] : want.items()) {
            if (!got.contains(k)) return at + "/" + k + ": missing";
            if (auto d = firstDifference(v, got[k], at + "/" + k); !d.empty()) return d;
        }
        for (auto& [k, v] : got.items())
            if (!want.contains(k)) return at + "/" + k + ": new";
        return {};
    }
    if (want.is_array()) {
        if (want.size() != got.size())
            return at + ": " + std::to_string(want.size()) + " entries became " +
                   std::to_string(got.size());
        for (size_t i = 0; i < want.size(); ++i) {
            // Objects are listed in scene order; name them by path where there is one.
            std::string step = want[i].is_object() && want[i].contains("path")
                                   ? want[i]["path"].get<std::string>()
                                   : std::to_string(i);
            if (auto d = firstDifference(want[i], got[i], at + "/" + step); !d.empty()) return d;
        }
        return {};
    }
    return want == got ? std::string() : at + ": " + want.dump() + " became " + got.dump();
}

// The recorded script with its presses made by the space bar: a down or up at any place
// becomes the key's, and the moves (a key has no place) are dropped.
std::string spaceScript() {
    std::ifstream in(kReplay + "hold_and_release.input");
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, kind;
        if (!(words >> frame >> kind) || frame[0] == '#') continue;
        if (kind == "down" || kind == "up") out << frame << " key space " << kind << "\n";
    }
    return out.str();
}

class ReplayDump : public ::testing::TestWithParam<const char*> {
  protected:
    // The dump of a run of `level` with the recording's flags and this input script.
    Json play(const std::string& level, const std::string& input) {
        std::string pattern = (fs::temp_directory_path() / "gd-replay-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        fs::path dir = pattern;
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "prefs.json") << kTipsSeen;
        std::ostringstream err;
        eng::sdl::Options defaults;
        defaults.assetRoot = GD_ASSET_DIR;
        int status =
            eng::sdl::runGame({"--headless", "--level", level, "--frames", "1200", "--dt",
                               "0.016666668", "--seed", "7", "--input", input, "--dump",
                               (dir / "dump.json").string(), "--data-dir", (dir / "data").string()},
                              game::app(), defaults, err);
        EXPECT_EQ(status, 0) << err.str();
        Json got = readJson((dir / "dump.json").string());
        std::error_code ec;
        fs::remove_all(dir, ec);
        return got;
    }
};

// Space held and let go on the script's very frames plays the level exactly as the mouse did:
// the same dump (and Level_0_1 won).
TEST_P(ReplayDump, SpaceOnTheSameFramesAsTheMouseGivesTheSameDump) {
    std::string level = GetParam();
    fs::path script = fs::temp_directory_path() / ("gd-space-" + level + ".input");
    std::ofstream(script) << spaceScript();
    Json got = play(level, script.string());
    fs::remove(script);
    Json want = readJson(kReplay + level + ".dump.json");
    ASSERT_FALSE(got.is_discarded());
    EXPECT_EQ(firstDifference(want, got, ""), "");
    // The first help level is won by this script.
    if (level == "Level_0_1") {
        EXPECT_EQ(got["prefs"].value("saveLevel", ""), level);
    }
}

TEST_P(ReplayDump, SameDumpAsRecorded) {
    std::string level = GetParam();
    std::string pattern = (fs::temp_directory_path() / "gd-replay-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    std::string dump = (dir / "dump.json").string();
    // A save that has met the first-time tips, so no tip freezes the play being compared.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << kTipsSeen;
    std::ostringstream err;
    eng::sdl::Options defaults;
    defaults.assetRoot = GD_ASSET_DIR;
    // The recording was made with these very flags.
    int status = eng::sdl::runGame({"--headless", "--level", level, "--frames", "1200", "--dt",
                                    "0.016666668", "--seed", "7", "--input",
                                    kReplay + "hold_and_release.input", "--dump", dump,
                                    "--data-dir", (dir / "data").string()},
                                   game::app(), defaults, err);
    ASSERT_EQ(status, 0) << err.str();
    Json want = readJson(kReplay + level + ".dump.json");
    Json got = readJson(dump);
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_FALSE(want.is_discarded());
    ASSERT_FALSE(got.is_discarded());
    // The script must have played something worth comparing.
    ASSERT_GT(want["audio"]["effects"].size(), 5u);
    EXPECT_EQ(firstDifference(want, got, ""), "");
}

INSTANTIATE_TEST_SUITE_P(HelpLevels, ReplayDump, ::testing::Values("Level_0_1", "Level_0_2"));

} // namespace
