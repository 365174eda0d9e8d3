/*
 * Grows an object toward a final size and, in one level, swaps an old black hole for a new one
 * afterwards. Each tick waits until the player can start, then chooses by level name whether to
 * grow and burst or to grow once `black` reports toExplode. Two one-way flags keep the order: Grow
 * sets hasScale on arrival, which lets Burst run, and Burst sets hasExplode so it runs once.
 */
#include "game/objects/scale_anim.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/objects/blackhole_explode.h"
#include "game/objects/food_orbit.h"
#include "game/shell/level_manager.h"
#include "game/text_audio/audio_manager.h"
#include <algorithm>

namespace game {

void ScaleAnim::describe(eng::TypeBuilder<ScaleAnim>& t) {
    t.field("scale_start", &ScaleAnim::scale_start)
        .field("scale_end", &ScaleAnim::scale_end)
        .field("speed", &ScaleAnim::speed)
        .field("explodeEffectGo", &ScaleAnim::explodeEffectGo)
        .field("black", &ScaleAnim::black)
        .field("oldBlackhole", &ScaleAnim::oldBlackhole)
        .field("newBlackhole", &ScaleAnim::newBlackhole);
}

void ScaleAnim::onStarted() {
    playermove = FindPlayerMove(world());
    start = {scale_start, scale_start, scale_start};
    end = {scale_end, scale_end, scale_end};
    object().localScale = start;
}

void ScaleAnim::tick() {
    if (!playermove || !playermove->CanStart) return;
    const std::string& level = LevelManager::_instance()->levelName;
    if (level == "Level_3_1") {
        Grow();
        if (hasScale && !hasExplode) Burst();
    } else if (level == "Level_3_3") {
        if (black && black->toExplode) Grow();
    }
}

void ScaleAnim::Grow() {
    // The length covers three equal axes, so growth ends at a gap of about 0.58 per axis, not 1.
    // The defaults, 0.9 to 1.5, start at about 1.04, just above the limit.
    if ((object().localScale - end).length() > 1) {
        // The cap at 1 prevents overshooting scale_end, and a time scale of 0 leaves the size as
        // it is.
        float t = std::min(world().time().timeScale * speed, 1.0f);
        scale_num = eng::lerp(object().localScale.x, scale_end, t);
        object().localScale = {scale_num, scale_num, scale_num};
    } else if (!hasScale) {
        if (auto* c = object().get<eng::Collider2D>()) c->setEnabled(false);
        hasScale = true;
    }
}

void ScaleAnim::Burst() {
    eng::World& w = world();
    w.log().line("爆炸");
    if (AudioManager* audio = AudioManager::_instance()) audio->PlayEffect("explode");
    if (oldBlackhole && explodeEffectGo) {
        eng::Object* effect = w.instantiate(*explodeEffectGo);
        // The effect takes its place from the old black hole, which is why it needs both the hole
        // and the template.
        effect->setPosition(oldBlackhole->position());
        effect->setRotation(0);
        w.destroy(effect, 0.5f);
    }
    if (oldBlackhole) oldBlackhole->setActive(false);
    if (newBlackhole) {
        newBlackhole->setActive(true);
        eng::Object* bg = newBlackhole->find("bg");
        if (auto* glow = bg ? bg->get<eng::SpriteRenderer>() : nullptr) w.tweens().fade(glow, 1, 2);
    }
    hasExplode = true;
}

} // namespace game
