/*
 * Counts time from the moment the player may start and fires a single burst at the black hole.
 * onStarted hides the stones, tick runs the timer, and Burst hides the planet and brings the
 * stones back.
 */
#include "game/objects/blackhole_explode.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/objects/food_orbit.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void BlackholeExplode::describe(eng::TypeBuilder<BlackholeExplode>& t) {
    t.field("explodeEffectGo", &BlackholeExplode::explodeEffectGo)
        .field("blackhole", &BlackholeExplode::blackhole)
        .field("waitTimer", &BlackholeExplode::waitTimer);
}

void BlackholeExplode::onStarted() {
    playermove = FindPlayerMove(world());
    if (!blackhole) return;
    if (eng::Object* stones = blackhole->find("planetBarriers")) stones->setActive(false);
}

void BlackholeExplode::tick() {
    // Time spent before CanStart is not counted, so `waitTimer` measures play and not time since
    // loading.
    if (!playermove || !playermove->CanStart) return;
    time += world().time().deltaTime;
    if (time > waitTimer && !toExplode) {
        time = 0;
        Burst();
    }
}

void BlackholeExplode::Burst() {
    eng::World& w = world();
    w.log().line("爆炸");
    if (AudioManager* audio = AudioManager::_instance()) audio->PlayEffect("explode");
    // Set ahead of the null check, so a burst without a black hole still counts as done and is not
    // tried again.
    toExplode = true;
    if (!blackhole) return;
    if (explodeEffectGo) {
        eng::Object* effect = w.instantiate(*explodeEffectGo);
        effect->setPosition(blackhole->position());
        effect->setRotation(0);
        // Only the spawned copy is removed, half a second later; the template stays.
        w.destroy(effect, 0.5f);
    }
    if (eng::Object* planet = blackhole->find("planet")) planet->setActive(false);
    eng::Object* bg = blackhole->find("bg");
    // The fades are chained to run in turn: two seconds up to alpha 1, then two down to 0, four in
    // all.
    if (auto* glow = bg ? bg->get<eng::SpriteRenderer>() : nullptr)
        w.tweens().chain().append(w.tweens().fade(glow, 1, 2)).append(w.tweens().fade(glow, 0, 2));
    if (eng::Object* stones = blackhole->find("planetBarriers")) stones->setActive(true);
}

} // namespace game
