/*
 * Enters the level interface's behaviours in the engine's registry, each under a string name, in
 * one pass that runs once per process.
 */
#include "game/level_ui/level_ui_types.h"
#include "engine/assets/fields.h"
#include "game/level_ui/back_main_menu.h"
#include "game/level_ui/button_id.h"
#include "game/level_ui/change_ui_material.h"
#include "game/level_ui/collect_ui_manager.h"
#include "game/level_ui/ending_card.h"
#include "game/level_ui/fade_script.h"
#include "game/level_ui/help_tip_manager.h"
#include "game/level_ui/help_ui_manager.h"
#include "game/level_ui/lights_left.h"
#include "game/level_ui/tip_watch.h"
#include "game/level_ui/ui_manager.h"

namespace game {

void registerLevelUiTypes() {
    // Lasts for the whole run, so a second call returns before it touches the registry and no name
    // is added twice. It is set ahead of the adds, not after them.
    static bool done = false;
    if (done) return;
    done = true;
    eng::Registry& r = eng::Registry::get();
    r.add<ButtonId>("ButtonId");
    r.add<HelpUIManager>("HelpUIManager");
    r.add<CollectUIManager>("CollectUIManager");
    r.add<BackMainMenu>("BackMainMenu");
    r.add<EndingCard>("EndingCard");
    r.add<UIManager>("UIManager");
    r.add<HelpTipManager>("HelpTipManager");
    r.add<TipWatch>("TipWatch");
    r.add<LightsLeft>("LightsLeft");
    r.add<FadeScript>("FadeScript");
    r.add<ChangeUIMaterial>("ChangeUIMaterial");
}

} // namespace game
