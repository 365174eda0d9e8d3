/*
 * Alternates the level's boundary between a danger and a safe phase and takes a life when the
 * player touches it. Tick applies the current phase, then flips it once time2 passes that phase's
 * length. The trigger callbacks share hasReduceBlood on the player: entering sets it, leaving
 * clears it, and while it is set no further life is taken.
 */
#include "game/objects/set_boundary.h"
#include "engine/anim/timeline_player.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"

namespace game {

namespace {
// Each phase's animation plays through its first second and is then held.
void Hold(eng::TimelinePlayer* play, float time) {
    if (!play) return;
    play->play();
    if (time > 1) play->pause();
}
} // namespace

void SetBoundary::describe(eng::TypeBuilder<SetBoundary>& t) {
    t.field("dangerTime", &SetBoundary::dangerTime).field("safeTime", &SetBoundary::safeTime);
}

void SetBoundary::onCreated() {
    boundary = world().findWithTag(Tags::BoundaryParent);
    // Looked up once on the same object, so PlayerMove must already be there when this behaviour
    // is created.
    m_player = object().get<PlayerMove>();
}

void SetBoundary::tick() {
    if (!m_player || !m_player->CanStart || !boundary) return;
    boundary->setActive(isDanger);
    time2 += world().time().deltaTime;
    Hold(isDanger ? dangerPlay.get() : safePlay.get(), time2);
    if (time2 > (isDanger ? dangerTime : safeTime)) {
        // Starting from zero also gives the next phase's animation its full first second in Hold.
        time2 = 0;
        isDanger = !isDanger;
    }
}

void SetBoundary::onTriggerBegin(eng::Object& other) {
    if (other.tag != Tags::Boundary || !m_player || !m_player->CanStart) return;
    if (m_player->hasReduceBlood) return;
    if (GameManager* referee = GameManager::_instance()) referee->ReduceBlood(1);
    m_player->hasReduceBlood = true;
}

void SetBoundary::onTriggerEnd(eng::Object& other) {
    if (other.tag == Tags::Boundary && m_player && m_player->CanStart)
        m_player->hasReduceBlood = false;
}

} // namespace game
