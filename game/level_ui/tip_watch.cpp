/*
 * Each frame this looks for a first-time tip that is due and, when one opens, stops scaled time
 * behind it. tick() first drops the moments when no tip may open, then has learn() refresh the
 * cached lists of level objects if the level or the scene tree changed. After that it tests the
 * tips in a fixed order and leaves at the first one that open() shows. The zero time scale set
 * there also keeps the next tick() from opening another on top.
 */
#include "game/level_ui/tip_watch.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/level_ui/help_tip_manager.h"
#include "game/level_ui/resume_grace.h"
#include "game/objects/portal.h"
#include "game/objects/sphere_trigger.h"
#include "game/objects/wave_manager.h"
#include "game/objects/wave_move.h"
#include "game/shell/main_container.h"

namespace game {

void TipWatch::describe(eng::TypeBuilder<TipWatch>&) {}

// The walk does not test whether an object is active; tick() asks that at the meeting itself, so a
// pickup switched on later still counts.
void TipWatch::learn(GameManager& referee) {
    level_ = &referee;
    clocks_.clear();
    portals_.clear();
    spheres_.clear();
    treeAt_ = eng::Object::treeChanges();
    eng::Object* root = referee.object().root();
    auto visit = [&](auto& self, eng::Object& o) -> void {
        if (o.tag == Tags::timeSpeedUp || o.tag == Tags::timeSpeedDown) clocks_.emplace_back(&o);
        if (o.get<Portal>()) portals_.emplace_back(&o);
        if (auto* sphere = o.get<SphereTrigger>()) spheres_.emplace_back(sphere);
        for (const auto& child : o.children())
            self(self, *child);
    };
    visit(visit, *root);
    waves_ = root->getInChildren<WaveManager>(true) != nullptr;
}

// True means a panel opened and time stopped, and tick() must then leave. False lets it go on to
// the next tip.
bool TipWatch::open(const char* type) {
    if (HelpTipManager::Seen(type) || !LevelHooks::ShowTipPanel) return false;
    try {
        LevelHooks::ShowTipPanel(type);
    } catch (...) {
        return false; // no panel to show: play on rather than freeze behind nothing
    }
    // Set after the hook returns, so a hook that throws leaves the time scale as it was.
    world().time().timeScale = 0;
    return true;
}

void TipWatch::tick() {
    GameManager* referee = GameManager::_instance();
    if (!referee || referee->isWin || referee->isOver || !referee->m_player) return;
    PlayerMove& player = *referee->m_player;
    if (player.IsDead || ResumeGrace::PausingPanelOpen() || world().time().timeScale == 0) return;
    static constexpr const char* kTypes[] = {MainContainer::getBlackHole, MainContainer::getClock,
                                             MainContainer::getPortal, MainContainer::getSphere,
                                             MainContainer::getWave};
    bool allSeen = true;
    for (const char* type : kTypes)
        allSeen = allSeen && HelpTipManager::Seen(type);
    if (allSeen) return;
    // Pickups may be placed while the level plays: the level is looked over again when the
    // scene's tree changes.
    if (level_.get() != referee || treeAt_ != eng::Object::treeChanges()) learn(*referee);

    // The warning comes before the first moment the player could fall.
    if (player.CanStart || referee->timer > referee->animTime + kWarnAfter)
        if (open(MainContainer::getBlackHole)) return;
    // Before CanStart only the black-hole warning can open; the others need a player in play.
    if (!player.CanStart) return;

    // Depth is ignored and the limit is exclusive: an offset of (0.8, 1.1) is about 1.36 away and
    // meets, one exactly 1.5 away does not.
    eng::Vec2 at = player.object().position().xy();
    auto near = [&](const std::vector<eng::Ref<eng::Object>>& objects) {
        for (const auto& o : objects)
            if (o && o->activeInScene() && (o->position().xy() - at).length() < kMeetDistance)
                return true;
        return false;
    };
    if (!clocks_.empty() && near(clocks_) && open(MainContainer::getClock)) return;
    if (!portals_.empty() && near(portals_) && open(MainContainer::getPortal)) return;
    for (const auto& sphere : spheres_)
        if (sphere && sphere->revealed() && open(MainContainer::getSphere)) return;
    // Seen is asked first so that the search through the world for a wave stops once this tip has
    // been shown.
    if (waves_ && !HelpTipManager::Seen(MainContainer::getWave) &&
        world().findObjectOfType<WaveMove>())
        open(MainContainer::getWave);
}

} // namespace game
