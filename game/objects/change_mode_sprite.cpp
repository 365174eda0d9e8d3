#include "game/objects/change_mode_sprite.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/shell/fades.h"
#include <cmath>

namespace game {

void ChangeModeSprite::describe(eng::TypeBuilder<ChangeModeSprite>& t) {
    t.field("offset", &ChangeModeSprite::offset).field("sprite", &ChangeModeSprite::sprite);
}

void ChangeModeSprite::onStarted() {
    sprite = object().find("planetSprite");
}

void ChangeModeSprite::tick() {
    if (!sprite) return;
    float alpha = std::fabs(object().localPosition.y) > offset ? 1.0f : 0.3f;
    // Restarted every frame from the alpha reached; the newest fade is the one that counts.
    fade.kill();
    fade = FadeObjectAlpha(world(), sprite.get(), alpha, 1);
}

} // namespace game
