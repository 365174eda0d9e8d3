/*
 * Holds the separate steps of a portal jump, from cue, sound and effect to the move itself, with
 * checks for halted time and a won level. The functions keep no state and work on what they are
 * handed and on the shared managers.
 */
#include "game/objects/portal_jump.h"
#include "engine/render/trail_renderer.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include <string>

namespace game {

void PortalCue(eng::Behaviour& owner, const char* textKey) {
    GameManager* referee = GameManager::_instance();
    if (!referee) return;
    owner.startSequence(
        referee->cueTextFade("textPortal", DicStringMgr::getText(textKey), eng::Color{1, 1, 1, 1}));
}

void PortalSound(eng::Behaviour& owner) {
    // The upper end is left out, as the index draw in FoodTransferMove also relies on, so n is 1,
    // 2 or 3.
    int n = owner.world().random().range(1, 4);
    AudioManager::_instance()->PlayEffect("portal" + std::to_string(n));
}

void PortalEffect(eng::Behaviour& owner, const std::shared_ptr<eng::Template>& effect, eng::Vec3 at,
                  float life) {
    if (!effect) return;
    eng::World& w = owner.world();
    eng::Object* clone = w.instantiate(*effect);
    clone->setPosition(at);
    clone->setRotation(0);
    w.destroy(clone, life);
}

bool PortalsFrozen(eng::Behaviour& owner) {
    return owner.world().time().timeScale < 0.1f;
}

void MovePlayer(eng::Object& player, eng::Vec3 at, float rotation) {
    player.setPosition(at);
    player.setRotation(rotation);
    // Cleared after the move, since a trail would otherwise be drawn right across the jump.
    for (eng::TrailRenderer* trail : player.getAllInChildren<eng::TrailRenderer>(true))
        trail->clear();
}

bool LevelWon() {
    GameManager* referee = GameManager::_instance();
    // Without a referee the level counts as not won.
    return referee && referee->isWin;
}

} // namespace game
