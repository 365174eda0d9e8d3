#pragma once
#include "engine/io/preferences.h"
#include "engine/testing/harness.h"
#include "game/game.h"
#include "game/level/game_manager.h"
#include "game/shell/level_manager.h"
#include <string>

// A shipped level played headless the way the benchmarks play it: held from the end of the
// countdown, so the player climbs to its sphere's edge and is handed between fields.
struct Play {
    eng::Harness h;
    bool ok = false;
    static constexpr const char* kTips[] = {"getWhite",  "getClock",  "getBarrier",   "getBlue",
                                            "getPortal", "getSphere", "getBlackHole", "getWave"};

    explicit Play(const std::string& level) : h(prepare()) {
        // A save that has seen the first-time tips: none freezes the frames measured.
        for (const char* tip : kTips)
            h.world().prefs().setInt(tip, 1);
        ok = game::startLevel(h.world(), level);
    }
    static eng::WorldConfig prepare() {
        game::defineLayers();
        game::registerGameTypes();
        return eng::Harness::defaults();
    }
    // Again from the start, held, past the countdown.
    void restart() {
        game::LevelManager::_instance()->RestartNormalLevel();
        h.release({640, 360});
        h.run(3.6f);
        h.press({640, 360});
        h.step();
    }
    // Won or lost; a level without a referee (a word level) never ends.
    bool ended() {
        game::GameManager* gm = game::GameManager::_instance();
        return gm && (gm->isWin || gm->isOver);
    }
};
