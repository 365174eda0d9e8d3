#pragma once
#include <functional>
#include <string>

namespace game {

// The level core calls the controllers that are built on top of it: the level menus
// (HelpUIManager, CollectUIManager) and the first-time tips (HelpTipManager). Each fills its
// slot when it is created; the slot reaches the controller's live instance, so one that has
// gone (or an empty slot) is an absent controller.
struct LevelHooks {
    // HelpUIManager: InitUI() then InitLan(). Skipped when absent.
    static inline std::function<void()> HelpUIInit;
    // CollectUIManager: Init(). Skipped when absent.
    static inline std::function<void()> CollectUIInit;
    // HelpTipManager::ShowTipPanel(type). May throw; absent counts as a failure.
    static inline std::function<void(const std::string& type)> ShowTipPanel;
    // Whether a first-time tip or a level's pause panel is showing. Absent counts as none.
    static inline bool (*PausingPanelOpen)() = nullptr;
};

} // namespace game
