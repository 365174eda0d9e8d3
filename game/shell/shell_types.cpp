/*
 * Adds the level switching and boot behaviours to the engine's type registry under fixed string
 * names, once per process.
 */
#include "game/shell/shell_types.h"
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "game/shell/init.h"
#include "game/shell/level_manager.h"

namespace game {

void registerShellTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Registry& r = eng::Registry::get();
    r.add<LevelManager>("LevelManager");
    r.add<Init>("Init");
}

} // namespace game
