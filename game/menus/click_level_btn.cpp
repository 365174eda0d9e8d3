/*
 * Turns a press on a level picture into a start menu call, with the level number read from the
 * object's own name.
 */
#include "game/menus/click_level_btn.h"
#include "engine/base/object.h"
#include "engine/ui/selectable.h"
#include "game/menus/menu_support.h"
#include "game/menus/start_ui_manager.h"

namespace game {

void ClickLevelBtn::onCreated() {
    button = object().get<eng::Button>();
    if (button) button->onClick.addListener(this, [this] { OnClickBtn(); });
}

void ClickLevelBtn::OnClickBtn() {
    Click();
    // "Planet-3" gives 3; without a number the press only clicks.
    auto level = NumberAfterDash(object().name);
    StartUIManager* menu = StartUIManager::_instance();
    if (!level || !menu) return;
    // The panel two parents up decides which handler gets the number.
    eng::Object* panel = object().parent() ? object().parent()->parent() : nullptr;
    if (panel && panel->name == "Level0Panel")
        menu->ClickLevel0Btn(*level);
    else
        menu->ClickSamllPlanetBtn(*level);
}

} // namespace game
