#pragma once
#include "engine/app/app.h"
#include "engine/app/options.h"
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {
namespace sdl {

// Runs the game for a command line (the arguments after the program name): window or
// headless, scripted input, screenshot, dump and log as the flags ask. Returns the exit
// status; a run that cannot go ahead writes one line to `err` and returns non-zero.
// Without --assets (or an asset root in `defaults`) the assets are looked for beside
// `programDir` and in the installed data folder.
int runGame(const std::vector<std::string>& args, const App& app, const Options& defaults,
            std::ostream& err, const std::string& programDir = {});

// The program's main: `runGame` over argv.
int runMain(int argc, char** argv, const App& app);

} // namespace sdl
} // namespace eng
