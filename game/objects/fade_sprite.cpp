/*
 * Waits for the game manager to report a win, then starts one fade and a removal timed to match
 * it.
 */
#include "game/objects/fade_sprite.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/tags.h"
#include "game/objects/for_test.h"
#include "game/shell/fades.h"

namespace game {

void FadeSprite::describe(eng::TypeBuilder<FadeSprite>& t) {
    t.field("fadeTime", &FadeSprite::fadeTime)
        .field("sprite", &FadeSprite::sprite)
        .field("hasWinFade", &FadeSprite::hasWinFade);
}

void FadeSprite::onStarted() {
    sprite = object().get<eng::SpriteRenderer>();
    // The test mode removes only objects tagged as barrier or boundary; food with this component
    // stays.
    if (ForTest::noBarrier && (object().tag == Tags::Barrier || object().tag == Tags::Boundary))
        world().destroy(&object());
}

void FadeSprite::tick() {
    GameManager* referee = GameManager::_instance();
    if (!referee || !referee->isWin || hasWinFade) return;
    if (sprite) FadeSpriteAlpha(world(), sprite.get(), 0, fadeTime);
    // Keeps later frames, in which isWin may still be set, from starting the fade and the removal
    // again.
    hasWinFade = true;
    world().destroy(&object(), fadeTime);
}

} // namespace game
