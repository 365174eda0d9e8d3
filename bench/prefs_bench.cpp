#include "engine/io/preferences.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

// One preference change made durable: set, then the atomic write with its two fsyncs. The
// store holds about as many keys as a played-through game does.
static void BM_PreferenceWrite(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gd-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        eng::Preferences prefs(pattern, nullptr);
        for (const char* key : {"saveLevel", "maxOpenLevel", "lan", "BackState"})
            prefs.setString(key, "Level_4_3");
        for (const char* key : {"isFirstIn", "getWhite", "getBarrier", "getBlue", "getBlackHole",
                                "NoBarrier", "thisProcessNum", "lastProcessNum"})
            prefs.setInt(key, 1);
        prefs.setFloat("bgmVolume", 0.8f);
        prefs.setFloat("effectVolume", 0.6f);
        int score = 0;
        for (auto _ : state) {
            prefs.setInt("MaxScore", ++score);
            prefs.flush();
        }
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);
