#include "game/shell/shell_types.h"
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "game/shell/init.h"
#include "game/shell/level_manager.h"
#include "game/shell/tap_to_begin.h"

namespace game {

void registerShellTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Registry& r = eng::Registry::get();
    r.add<LevelManager>("LevelManager")
        .field("start_0", &LevelManager::start_0)
        .field("cur_level", &LevelManager::cur_level)
        .field("levelName", &LevelManager::levelName)
        .method("RestartNormalLevel", &LevelManager::RestartNormalLevel)
        .method("ReturnMainLevel", &LevelManager::ReturnMainLevel)
        .method("RestartMainLevel", &LevelManager::RestartMainLevel)
        .method("FromEndToStart", &LevelManager::FromEndToStart);
    r.add<Init>("Init").field("startScreen", &Init::startScreen).method("FadeOut", &Init::FadeOut);
    r.add<TapToBegin>("TapToBegin").field("level", &TapToBegin::level);
}

} // namespace game
