#include "game/level_ui/fade_script.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"

namespace game {

void FadeScript::describe(eng::TypeBuilder<FadeScript>& t) {
    t.field("image", &FadeScript::image);
}

void FadeScript::onStarted() {
    image = object().get<eng::Image>();
    if (!image) return;
    image->color = eng::Color{0, 0, 0, 1};
    image->raycastTarget = false;
    // Once clear it is put away: a cover nobody sees costs a draw every frame.
    eng::Ref<eng::Object> cover(&object());
    world().tweens().fade(image.get(), 0, kFadeTime).onComplete([cover] {
        if (cover) cover->setActive(false);
    });
}

} // namespace game
