// The program: the desktop driver over the game's own start-up.
#include "engine/sdl/driver.h"
#include "game/game.h"
#include "game/shell/language_policy.h"
#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
    eng::GameHooks hooks;
    hooks.registerTypes = [] {
        game::registerGameTypes();
        game::defineLayers();
    };
    hooks.boot = game::boot;
    hooks.startLevel = game::startLevel;
    hooks.levelExists = [](eng::World&, const std::string& name) {
        return game::levelExists(name);
    };
    std::vector<std::string> args(argv + 1, argv + argc);
    // The game's own flag, taken before the driver reads the rest.
    if (auto complaint = game::TakeLanguageFlag(args)) {
        std::cerr << "gravity-diary: " << *complaint << '\n';
        return 1;
    }
    eng::sdl::Options defaults;
    defaults.assetRoot = GD_ASSET_DIR;
    int status = eng::sdl::runGame(args, hooks, defaults, std::cerr);
    if (std::find_if(args.begin(), args.end(),
                     [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end())
        std::cout << game::kLanguageFlagHelp;
    return status;
}
