/*
 * Each frame the object's scale closes part of the gap to its limit, and once close enough a
 * one-time ending runs: the sprites fade, the collider goes off and the object is destroyed late.
 * The sprites must be gathered at the start, since tick fades just those in that list.
 */
#include "game/objects/wave_move.h"
#include "engine/assets/fields.h"
#include "engine/physics/colliders.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/tags.h"
#include "game/objects/for_test.h"
#include "game/shell/fades.h"

namespace game {

void WaveMove::describe(eng::TypeBuilder<WaveMove>& t) {
    t.field("maxScale", &WaveMove::maxScale).field("minScale", &WaveMove::minScale);
}

void WaveMove::onStarted() {
    sprites.clear();
    for (eng::SpriteRenderer* s : object().getAllInChildren<eng::SpriteRenderer>(true))
        sprites.emplace_back(s);
    object().localScale = {minScale, minScale, minScale};
    if (ForTest::noBarrier && (object().tag == Tags::Barrier || object().tag == Tags::Boundary)) {
        // Hidden and gone: a hidden wave would never reach its own end.
        object().setActive(false);
        world().destroy(&object());
    }
}

void WaveMove::tick() {
    const GameManager* referee = GameManager::_instance();
    if (referee && (referee->isWin || referee->isOver)) {
        SwitchOffCollider();
        world().destroy(&object());
        return;
    }
    float x = object().localScale.x;
    if (maxScale > x) {
        // The step is a share of the gap left, so growth slows as it nears the limit: from 0
        // toward 7 with a 0.1 s frame, s = 0 + 7 * (0.1 * 0.5) = 0.35.
        float s = x + (maxScale - x) * (world().time().deltaTime * expandSpeed);
        object().localScale = {s, s, s};
    }
    // Easing leaves a small gap, so 0.03 short counts as arrived.
    if (maxScale - object().localScale.x > 0.03f || fading) return;
    // Once is enough: the first scheduled removal is the one that counts.
    fading = true;
    for (auto& s : sprites)
        if (s) FadeSpriteAlpha(world(), s.get(), 0, 1);
    SwitchOffCollider();
    // The delay matches the one-second fade above; a shorter one would cut it off.
    world().destroy(&object(), 1);
}

void WaveMove::SwitchOffCollider() {
    if (auto* c = object().get<eng::CircleCollider>()) c->setEnabled(false);
}

} // namespace game
