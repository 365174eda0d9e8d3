/*
 * Wires the button on the same object so that a click opens the level named in the authored
 * levelName field.
 */
#include "game/menus/open_level.h"
#include "engine/assets/fields.h"
#include "engine/ui/selectable.h"
#include "game/menus/menu_support.h"
#include "game/shell/level_manager.h"

namespace game {

void OpenLevel::describe(eng::TypeBuilder<OpenLevel>& t) {
    t.field("levelName", &OpenLevel::levelName);
}

void OpenLevel::onCreated() {
    thisButton = object().get<eng::Button>();
    if (thisButton) thisButton->onClick.addListener(this, [this] { OnClickOpenLevel(); });
}

void OpenLevel::OnClickOpenLevel() {
    Click();
    // With no name authored, the press makes its click and opens nothing.
    if (levelName.empty()) return;
    LevelManager::_instance()->OpenNormalLevel(levelName);
}

} // namespace game
