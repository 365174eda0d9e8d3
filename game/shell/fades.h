#pragma once
#include "engine/anim/tween.h"

namespace eng {
class CanvasGroup;
class Object;
class SpriteRenderer;
class World;
} // namespace eng

namespace game {

// Alpha fades on scaled time, from the alpha there is to `alpha` over `seconds`.
eng::Tween FadeSpriteAlpha(eng::World& world, eng::SpriteRenderer* sprite, float alpha,
                           float seconds);
eng::Tween FadeGroupAlpha(eng::World& world, eng::CanvasGroup* group, float alpha, float seconds);
// Whatever draws the object: a sprite in the scene or an image or label on a canvas.
eng::Tween FadeObjectAlpha(eng::World& world, eng::Object* drawn, float alpha, float seconds);

} // namespace game
