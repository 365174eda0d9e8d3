/*
 * Makes a click on this object's button switch off its parent object, which takes the button away
 * with it; without a button nothing is wired.
 */
#include "game/menus/start_anim_skip.h"
#include "engine/base/object.h"
#include "engine/ui/selectable.h"
#include "game/menus/menu_support.h"

namespace game {

void StartAnimSkip::onCreated() {
    auto* button = object().get<eng::Button>();
    if (!button) return;
    button->onClick.addListener(this, [this] {
        Click();
        if (eng::Object* panel = object().parent()) panel->setActive(false);
    });
}

} // namespace game
