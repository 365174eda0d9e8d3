/*
 * Draws a food piece into the player once the pickup area has touched it. Being listed from
 * creation to destruction is what lets GameManager count it; after a win or loss the piece stops
 * where it is.
 */
#include "game/level/food_adhere.h"
#include "engine/assets/fields.h"
#include "engine/base/layers.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/tags.h"
#include <algorithm>

namespace game {

void FoodAdhere::describe(eng::TypeBuilder<FoodAdhere>& t) {
    t.field("player", &FoodAdhere::player)
        .field("flySpeed", &FoodAdhere::flySpeed)
        .field("shouldFly", &FoodAdhere::shouldFly);
}

void FoodAdhere::onCreated() {
    world().listing<FoodAdhere>().add(this);
    player = world().findWithTag(Tags::Player);
    int food = eng::Layers::index("Food");
    // A negative index means no such layer, and the piece keeps its own.
    if (food >= 0) object().layer = food;
}

void FoodAdhere::onDestroyed() {
    world().listing<FoodAdhere>().remove(this);
}

void FoodAdhere::onTriggerBegin(eng::Object& other) {
    if (other.tag == Tags::PlayerOverlap) shouldFly = true;
}

void FoodAdhere::tick() {
    GameManager* referee = GameManager::_instance();
    if (referee && (referee->isWin || referee->isOver)) return;
    if (!shouldFly || !player) return;
    float dt = world().time().deltaTime;
    eng::Object& o = object();
    // Capped at 1 so a long frame lands on the player instead of overshooting: at 25, a frame of
    // 0.02 covers half the remaining way.
    o.setPosition(eng::lerp(o.position(), player->position(), std::min(1.0f, dt * flySpeed)));
    o.localScale = eng::lerp(o.localScale, eng::Vec3{0, 0, 0}, std::min(1.0f, dt * 0.5f));
}

} // namespace game
