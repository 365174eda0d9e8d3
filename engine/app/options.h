#pragma once
#include "engine/app/app.h"
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::sdl {

// What the command line asked of a run.
struct Options {
    bool headless = false;
    std::optional<long> frames; // quit after this many frames
    std::optional<float> dt;    // fixed frame time in seconds
    std::optional<uint32_t> seed;
    std::string inputFile;
    std::string screenshot;
    std::string dump;
    std::string log;
    std::string frameLog;
    std::string dataDir; // empty: the user's data directory
    int width = 1280, height = 720;
    bool windowGiven = false; // --window was given: it wins over the remembered window
    std::string assetRoot;    // empty: found beside the program or in the installed data folder
    // The game's own flags that were given, by name.
    std::map<std::string, std::string> flags;
    // The value of a game flag, or "" when it was not given.
    std::string flag(const std::string& name) const;
};

// A command line that cannot run; the message is one line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `--help` or `--version` was asked for; the message is the text to print.
struct HelpRequested : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name: the engine's flags and the game's own from
// `app`. Throws UsageError or HelpRequested.
Options parseOptions(const std::vector<std::string>& args, Options defaults = {},
                     const App& app = {});

} // namespace eng::sdl
