/*
 * Sends out waves at a steady interval. Creation loads the wave template and may adjust its scales
 * before this manager clones it; tick adds up game time and, past roundTime, places a new clone.
 */
#include "game/objects/wave_manager.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/objects/wave_move.h"

namespace game {

void WaveManager::describe(eng::TypeBuilder<WaveManager>& t) {
    t.field("roundTime", &WaveManager::roundTime)
        .field("trans", &WaveManager::trans)
        .field("m_maxScale", &WaveManager::m_maxScale)
        .field("m_minScale", &WaveManager::m_minScale);
}

void WaveManager::onCreated() {
    dangeousWave = world().assets().load<eng::Template>(kWave);
    // Only m_maxScale decides: at 0 both template scales stay as they are, even if m_minScale is
    // set.
    if (!dangeousWave || !dangeousWave->root || m_maxScale == 0) return;
    if (auto* wave = dangeousWave->root->get<WaveMove>()) {
        wave->maxScale = m_maxScale;
        wave->minScale = m_minScale;
    }
}

void WaveManager::tick() {
    timer += world().time().deltaTime;
    if (timer <= roundTime) return;
    // Reset before the template check, so with no template the check repeats only once a round.
    timer = 0;
    if (!dangeousWave) return;
    // Under the level, so a wave never outlives the level that sent it.
    eng::Object* wave = world().instantiate(*dangeousWave, object().root());
    wave->setPosition((trans ? trans.get() : &object())->position());
    wave->setRotation(0);
}

} // namespace game
