/*
 * Wires the button on its own object to a return to the main menu, saving the level before it is
 * left.
 */
#include "game/level_ui/back_main_menu.h"
#include "engine/assets/fields.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"
#include "game/shell/level_manager.h"
#include "game/shell/save.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void BackMainMenu::describe(eng::TypeBuilder<BackMainMenu>& t) {
    t.method("BackToMenu", &BackMainMenu::BackToMenu);
}

void BackMainMenu::onCreated() {
    if (auto* button = object().get<eng::Button>())
        button->onClick.addListener(this, [this] { BackToMenu(); });
}

void BackMainMenu::BackToMenu() {
    // Time scale is shared by the whole world, so a slowed or stopped level would otherwise carry
    // its speed into the menu.
    world().time().timeScale = 1;
    AudioManager::_instance()->PlayClick();
    Save::_instance()->SaveLevel();
    LevelManager::_instance()->ReturnMainLevel();
}

} // namespace game
