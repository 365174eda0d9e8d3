/*
 * Decides whether time may run again after a panel closes, by asking the tip manager and the pause
 * panels of three level interfaces.
 */
#include "game/level_ui/resume_grace.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/collect_ui_manager.h"
#include "game/level_ui/help_tip_manager.h"
#include "game/level_ui/help_ui_manager.h"
#include "game/level_ui/text_level_ui_manager.h"

namespace game {

namespace {
// A panel must be both active and interactable to count as open. TextLevelUIManager::Resume clears
// both before it calls Resume here, so the panel being closed does not hold time at 0.
bool shown(const eng::CanvasGroup* g) {
    return g && g->object().activeInScene() && g->interactable;
}
} // namespace

bool ResumeGrace::PausingPanelOpen() {
    if (HelpTipManager* tips = HelpTipManager::_instance(); tips && tips->AnyOpen()) return true;
    if (CollectUIManager* m = CollectUIManager::_instance();
        m && shown(m->pausePanelCanvasGroup.get()))
        return true;
    if (HelpUIManager* m = HelpUIManager::_instance(); m && shown(m->pausePanelCanvasGroup.get()))
        return true;
    if (TextLevelUIManager* m = TextLevelUIManager::_instance();
        m && shown(m->pausePanelCanvasGroup.get()))
        return true;
    return false;
}

void ResumeGrace::Hook() {
    LevelHooks::PausingPanelOpen = &PausingPanelOpen;
}

void ResumeGrace::Resume() {
    eng::Time& t = eng::World::current().time();
    if (PausingPanelOpen()) {
        // Written even if time is already stopped, so the panel still open keeps the game paused.
        t.timeScale = 0;
        return;
    }
    t.easeIn(kSeconds);
}

} // namespace game
