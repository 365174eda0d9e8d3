/*
 * Tracks whether the player is inside this sphere and chimes at its edge. PlayerMove reads sIn to
 * choose between climbing and falling, while the trigger calls keep the three flags in step.
 */
#include "game/level/sphere_listener.h"
#include "engine/assets/fields.h"
#include "engine/base/registry.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void SphereListener::describe(eng::TypeBuilder<SphereListener>& t) {
    t.field("sEnter", &SphereListener::sEnter)
        .field("sExit", &SphereListener::sExit)
        .field("sIn", &SphereListener::sIn)
        .field("visManager", &SphereListener::visManager)
        .field("playerMove", &SphereListener::playerMove);
}

void SphereListener::onStarted() {
    eng::Object* player = world().findWithTag(Tags::Player);
    // Cleared before the search, so a level without a player leaves both empty and Chime silent.
    visManager.reset();
    playerMove.reset();
    if (!player) return;
    for (auto& b : player->behaviours())
        if (b->typeName() == "VisibleManager") {
            visManager = b.get();
            break;
        }
    playerMove = player->get<PlayerMove>();
}

void SphereListener::onTriggerBegin(eng::Object& other) {
    if (other.tag != Tags::Player) return;
    // Marks only the crossing; sIn waits for the first stay call, and until then movement treats
    // the player as outside.
    sEnter = true;
    sExit = false;
    Chime();
}

void SphereListener::onTriggerStay(eng::Object& other) {
    if (other.tag != Tags::Player) return;
    sIn = true;
    sEnter = false;
    sExit = false;
}

void SphereListener::onTriggerEnd(eng::Object& other) {
    if (other.tag != Tags::Player) return;
    sIn = false;
    sEnter = false;
    sExit = true;
    Chime();
}

void SphereListener::Chime() {
    if (!visManager || object().name != "Sphere_1") return;
    // A dead player makes no chime; with no PlayerMove found, the chime still plays.
    if (playerMove && playerMove->IsDead) return;
    AudioManager::_instance()->PlayEffect("change" + std::to_string(world().random().range(1, 6)));
}

} // namespace game
