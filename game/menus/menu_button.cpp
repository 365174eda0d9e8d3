/*
 * Forwards a button press, or a toggle being switched on, to the menu controller above it as an
 * authored operation and choice.
 */
#include "game/menus/menu_button.h"
#include "engine/assets/fields.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"
#include "game/menus/start_ui_manager.h"

namespace game {

void MenuButton::describe(eng::TypeBuilder<MenuButton>& t) {
    t.field("operation", &MenuButton::operation).field("choice", &MenuButton::choice);
}

void MenuButton::onCreated() {
    if (auto* button = object().get<eng::Button>())
        button->onClick.addListener(this, [this] { call(); });
    if (auto* toggle = object().get<eng::Toggle>())
        toggle->onValueChanged.addListener(this, [this](bool on) {
            // A toggle also reports being switched off, which must not run the operation.
            if (on) call();
        });
}

void MenuButton::call() {
    // The controller of this menu, not the one made last.
    auto* menu = object().getInParent<StartUIManager>();
    // A missing controller and an operation it refuses both end in the log line.
    if (!menu || !menu->Call(operation, choice))
        world().log().line("no menu operation \"" + operation + "\" for " + object().name);
}

} // namespace game
