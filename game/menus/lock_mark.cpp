/*
 * Listens to the button on its own object and answers a press with the click sound alone, leaving
 * the menu's state unchanged.
 */
#include "game/menus/lock_mark.h"
#include "engine/base/object.h"
#include "engine/ui/selectable.h"
#include "game/menus/menu_support.h"

namespace game {

void LockMark::onCreated() {
    thisButton = object().get<eng::Button>();
    if (thisButton) thisButton->onClick.addListener(this, [this] { OnClickLock(); });
}

void LockMark::OnClickLock() {
    Click();
}

} // namespace game
