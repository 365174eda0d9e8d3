#pragma once
#include "engine/app/options.h"
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {
class World;

// What the game gives the driver. Every hook is optional.
struct GameHooks {
    // Registers the game's behaviour types (the engine's are registered already).
    std::function<void()> registerTypes;
    // Puts the normal start of the game into a fresh world (boot scene and so on).
    std::function<void(World&)> boot;
    // Puts play level `name` into a fresh world, skipping boot and menu; false on failure.
    std::function<bool(World&, const std::string&)> startLevel;
    // Whether `name` is a play level `startLevel` can start.
    std::function<bool(World&, const std::string&)> levelExists;
};

namespace sdl {

// Runs the game for a command line (the arguments after the program name): window or
// headless, scripted input, screenshot, dump and log as the flags ask. Returns the exit
// status; a run that cannot go ahead writes one line to `err` and returns non-zero.
int runGame(const std::vector<std::string>& args, const GameHooks& hooks, const Options& defaults,
            std::ostream& err);

// The program's main: `runGame` over argv with the asset root the build gives.
int runMain(int argc, char** argv, const GameHooks& hooks, const std::string& assetRoot);

} // namespace sdl
} // namespace eng
