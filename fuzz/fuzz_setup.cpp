/*
 * Registers types and layers through a static initializer, so only the first call does it, and
 * points the harness's default configuration at GD_SOURCE_ASSETS.
 */
#include "fuzz/fuzz_setup.h"
#include "engine/testing/harness.h"
#include "game/game.h"
#include "game/game_types.h"

namespace fuzz {

void registerGame() {
    static bool done = [] {
        game::registerGameTypes();
        game::defineLayers();
        return true;
    }();
    (void)done;
}

eng::WorldConfig worldConfig() {
    eng::WorldConfig c = eng::Harness::defaults();
    c.assetRoot = GD_SOURCE_ASSETS;
    return c;
}

} // namespace fuzz
