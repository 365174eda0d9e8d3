/*
 * Each fade gives the world's tweener a target with a way to read and a way to write its alpha,
 * and returns the resulting tween to the caller. The three differ just in where that alpha is
 * found.
 */
#include "game/shell/fades.h"
#include "engine/anim/tweener.h"
#include "engine/anim/visual.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"

namespace game {

eng::Tween FadeSpriteAlpha(eng::World& world, eng::SpriteRenderer* sprite, float alpha,
                           float seconds) {
    return world.tweens().to(
        sprite, [](eng::SpriteRenderer& s) { return s.color.a; },
        [](eng::SpriteRenderer& s, float a) { s.color.a = a; }, alpha, seconds);
}

eng::Tween FadeGroupAlpha(eng::World& world, eng::CanvasGroup* group, float alpha, float seconds) {
    return world.tweens().to(
        group, [](eng::CanvasGroup& g) { return g.alpha; },
        [](eng::CanvasGroup& g, float a) { g.alpha = a; }, alpha, seconds);
}

eng::Tween FadeObjectAlpha(eng::World& world, eng::Object* drawn, float alpha, float seconds) {
    // An object that yields no alpha reads as 1, so its fade starts from opaque.
    return world.tweens().to(
        drawn, [](eng::Object& o) { return eng::visual::alpha(o).value_or(1.0f); },
        [](eng::Object& o, float a) { eng::visual::setAlpha(o, a); }, alpha, seconds);
}

} // namespace game
