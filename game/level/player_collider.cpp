/*
 * Turns the player's contacts into game effects. Triggers and solid collisions both end in
 * Contact, which picks a case by the other object's tag and passes lives, food sounds and effects
 * on to GameManager. Most cases also show a first-time tip, which stops time. Contact checks for
 * the player and the referee up front, and the helpers below it rely on that.
 */
#include "game/level/player_collider.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/shell/level_manager.h"
#include "game/shell/main_container.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include <stdexcept>

namespace game {

void PlayerCollider::describe(eng::TypeBuilder<PlayerCollider>& t) {
    t.field("playerMove", &PlayerCollider::playerMove).field("lastOne", &PlayerCollider::lastOne);
}

void PlayerCollider::onStarted() {
    playerMove = object().get<PlayerMove>();
}

void PlayerCollider::onTriggerBegin(eng::Object& other) {
    Contact(other, true);
}

void PlayerCollider::onCollisionBegin(eng::Object& other) {
    Contact(other, false);
}

void PlayerCollider::Contact(eng::Object& other, bool trigger) {
    // CanStart is false during the countdown and after a win or loss, so contacts made then have
    // no effect.
    if (!playerMove || !playerMove->CanStart) return;
    GameManager* referee = GameManager::_instance();
    if (!referee) return;
    AudioManager* audio = AudioManager::_instance();
    const std::string& tag = other.tag;

    if (tag == Tags::timeSpeedUp) {
        TimeChange(other, 2);
    } else if (tag == Tags::timeSpeedDown) {
        TimeChange(other, 0.5f);
    } else if (tag == Tags::BlackHole) {
        audio->PlayEffect("explode");
        Shake();
        Tip(MainContainer::getBlackHole);
        // Kills outright, without going through ReduceBlood, so the count of lives isn't changed;
        // the game-over sound it would have played is played here instead.
        playerMove->IsDead = true;
        EffectAt(referee->deathEffect, other);
        audio->PlayEffect("gameOver");
        playerMove->CollideBlackHole = true;
    } else if (tag == Tags::Food) {
        // Food gets only its sound and effect here; destroying the piece is what lowers the count
        // of food left.
        if (!Once(other)) return;
        world().destroy(&other);
        referee->AddFood(1);
        EffectAt(referee->foodEffect, other);
        Tip(MainContainer::getWhite);
    } else if (tag == Tags::Blood) {
        if (!Once(other)) return;
        referee->AddBlood(1);
        referee->LiveImagesFade();
        referee->SpawnEffect(referee->bloodEffect, other.position());
        world().destroy(&other);
        Tip(MainContainer::getBlue);
    } else if (tag == Tags::Barrier) {
        if (!Once(other)) return;
        Shake();
        referee->ReduceBlood(1);
        referee->LiveImagesFade();
        EffectAt(referee->explodeEffect, other);
        world().destroy(&other);
        Tip(MainContainer::getBarrier);
    } else if (tag == Tags::Boundary) {
        if (!Once(other)) return;
        Shake();
        // Only a boundary that is a trigger shows the portal text, and Level_4_3 never does. The
        // hit below costs a life either way.
        if (trigger && LevelManager::_instance()->levelName != "Level_4_3")
            startSequence(referee->cueTextFade("textPortal",
                                               DicStringMgr::getText(MainContainer::boundaryText),
                                               eng::Color{1, 1, 1, 1}));
        referee->ReduceBlood(1);
        referee->LiveImagesFade();
        // Placed at the player, unlike the other effects, because a boundary's own position
        // needn't be near the point of contact.
        eng::Vec3 at = object().position();
        referee->SpawnEffect(referee->explodeEffect, {at.x, at.y, at.z - 10});
    }
}

// Guards against one object being counted twice in a row, for instance through both a trigger and
// a collision. It remembers just the last object: touching A, A, B, A gives true, false, true,
// true.
bool PlayerCollider::Once(eng::Object& other) {
    if (lastOne == &other) return false;
    lastOne = &other;
    return true;
}

void PlayerCollider::EffectAt(const std::shared_ptr<eng::Template>& effect, eng::Object& other) {
    eng::Vec3 at = other.position();
    GameManager::_instance()->SpawnEffect(effect, {at.x, at.y, at.z - 10});
}

void PlayerCollider::Tip(const std::string& key) {
    eng::Preferences& prefs = world().prefs();
    // A stored 1 under the tip's key turns that tip off.
    if (prefs.hasKey(key) && prefs.getInt(key) == 1) return;
    try {
        if (!LevelHooks::ShowTipPanel) throw std::runtime_error("no tip manager");
        LevelHooks::ShowTipPanel(key);
        // Time stops only after the panel call has returned. If the hook is empty or throws, the
        // catch below logs it and play goes on, rather than freezing with no panel to close.
        world().time().timeScale = 0;
    } catch (...) {
        world().log().line(kNoTipManager);
    }
}

void PlayerCollider::Shake() {
    if (eng::Camera* cam = eng::Camera::main(world()))
        world().tweens().shake(&cam->object(), 0.3f, 1, 3, 90);
}

void PlayerCollider::TimeChange(eng::Object& other, float factor) {
    GameManager* referee = GameManager::_instance();
    AudioManager::_instance()->PlayEffect("explode");
    EffectAt(referee->deathEffect, other);
    // The earlier change must be stopped first, or its end would cut this one short. With pickups
    // at 0 and 3 seconds, the first would set the scale back to 1 at 5 instead of letting the
    // second run to 8.
    stopSequence(timeChange);
    timeChange = startSequence(referee->ChangeTimeScale(factor, 5));
    world().destroy(&other);
}

} // namespace game
