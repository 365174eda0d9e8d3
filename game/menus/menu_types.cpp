/*
 * Adds the main menu's behaviour classes to the engine's registry, each under a string equal to
 * its class name. A static flag lets the first call do the work and makes later calls return at
 * once.
 */
#include "game/menus/menu_types.h"
#include "engine/assets/fields.h"
#include "game/menus/click_level_btn.h"
#include "game/menus/click_science.h"
#include "game/menus/drag_planets.h"
#include "game/menus/level_mark.h"
#include "game/menus/lock_mark.h"
#include "game/menus/menu_button.h"
#include "game/menus/middle_scroll_rect.h"
#include "game/menus/open_level.h"
#include "game/menus/page_view.h"
#include "game/menus/planet_button.h"
#include "game/menus/planet_flare.h"
#include "game/menus/planet_show.h"
#include "game/menus/start_ui_manager.h"
#include "game/menus/text_show.h"

namespace game {

void registerMenuTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Registry& r = eng::Registry::get();
    // The string is independent of the C++ name: renaming a class leaves its registered name as it
    // is, and changing the string breaks whatever looks the type up by it.
    r.add<StartUIManager>("StartUIManager");
    r.add<PlanetShow>("PlanetShow");
    r.add<PlanetButton>("PlanetButton");
    r.add<ClickLevelBtn>("ClickLevelBtn");
    r.add<ClickScience>("ClickScience");
    r.add<LockMark>("LockMark");
    r.add<LevelMark>("LevelMark");
    r.add<OpenLevel>("OpenLevel");
    r.add<PlanetFlare>("PlanetFlare");
    r.add<PageView>("PageView");
    r.add<MiddleScrollRect>("MiddleScrollRect");
    r.add<DragPlanets>("DragPlanets");
    r.add<TextShow>("TextShow");
    r.add<MenuButton>("MenuButton");
}

} // namespace game
