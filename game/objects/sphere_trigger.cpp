/*
 * Reveals hidden food and fades a planet on the player's first entry. Start-up prepares both ends:
 * it hides the food, makes its sprites transparent and remembers them, and finds the planet's glow
 * and the collider on its parent. Entry then sets `done`, switches the food on, starts the fades
 * and turns off the planet's and its own collider.
 */
#include "game/objects/sphere_trigger.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/level/food_adhere.h"
#include "game/level/tags.h"

namespace game {

void SphereTrigger::describe(eng::TypeBuilder<SphereTrigger>& t) {
    t.field("planetSprite", &SphereTrigger::planetSprite);
}

void SphereTrigger::onStarted() {
    hideFood = object().find("HideFood");
    foods.clear();
    if (hideFood) {
        hideFood->setActive(false);
        for (FoodAdhere* food : hideFood->getAllInChildren<FoodAdhere>(true))
            if (auto* sprite = food->object().get<eng::SpriteRenderer>()) {
                // Alpha 0 gives the later fade its starting point; without it the food would pop
                // in at once when HideFood is switched on.
                sprite->color = eng::Color{1, 1, 1, 0};
                foods.emplace_back(sprite);
            }
    }
    if (planetSprite) {
        eng::Object& planet = planetSprite->object();
        // The collider belongs to the planet's parent, so a planet without a parent leaves this
        // null and entry skips that step.
        blackhole = planet.parent() ? planet.parent()->get<eng::CircleCollider>() : nullptr;
        eng::Object* glow = planet.find("glow");
        glowSprite = glow ? glow->get<eng::SpriteRenderer>() : nullptr;
    }
}

void SphereTrigger::onTriggerBegin(eng::Object& other) {
    // Contacts already under way in this step may still arrive after the collider went off.
    if (other.tag != Tags::Player || done) return;
    done = true;
    eng::Tweener& tweens = world().tweens();
    // The food's parent must be active for the fading sprites to be seen.
    if (hideFood) hideFood->setActive(true);
    if (planetSprite) {
        tweens.fade(planetSprite.get(), 0.3f, 1);
        if (blackhole) blackhole->setEnabled(false);
    }
    if (glowSprite) tweens.fade(glowSprite.get(), 0, 1);
    for (auto& sprite : foods)
        if (sprite) tweens.fade(sprite.get(), 1, 1);
    if (auto* own = object().get<eng::CircleCollider>()) own->setEnabled(false);
}

} // namespace game
