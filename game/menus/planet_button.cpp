/*
 * Makes a planet on the select screen open its chapter: a click reads the number at the end of the
 * object's name and hands it to the menu controller. A name without a number opens nothing.
 */
#include "game/menus/planet_button.h"
#include "engine/base/object.h"
#include "engine/ui/selectable.h"
#include "game/menus/menu_support.h"
#include "game/menus/start_ui_manager.h"

namespace game {

void PlanetButton::onCreated() {
    button = object().get<eng::Button>();
    if (button) button->onClick.addListener(this, [this] { OnClickPlanet(); });
}

void PlanetButton::OnClickPlanet() {
    Click();
    auto number = NumberAfterDash(object().name);
    if (!number) return;
    pageIndex = *number;
    if (auto* menu = StartUIManager::_instance()) menu->ShowBigPlanetPanel(pageIndex);
}

} // namespace game
