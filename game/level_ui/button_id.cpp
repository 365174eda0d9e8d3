/*
 * Connects authored buttons to one handler that tells them apart by id.
 */
#include "game/level_ui/button_id.h"
#include "engine/assets/fields.h"
#include "engine/ui/selectable.h"

namespace game {

void ButtonId::describe(eng::TypeBuilder<ButtonId>& t) {
    t.field("id", &ButtonId::id);
}

void ButtonId::Bind(eng::Object& root, const eng::Behaviour& owner,
                    std::function<void(const std::string&)> press) {
    for (ButtonId* tag : root.getAllInChildren<ButtonId>(true)) {
        eng::Button* button = tag->object().get<eng::Button>();
        if (!button) continue;
        // The id is copied when the button is bound, so changing it later does not alter what the
        // button sends.
        button->onClick.addListener(&owner, [press, id = tag->id] { press(id); });
    }
}

} // namespace game
