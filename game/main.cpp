// The program: the desktop driver over the game's own start-up.
#include "engine/sdl/driver.h"
#include "game/game.h"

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
    return eng::sdl::runMain(argc, argv, hooks, GD_ASSET_DIR);
}
