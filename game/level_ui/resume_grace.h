#pragma once

namespace game {

// Play comes back gently when a panel that paused it closes: time eases from 0 to 1 over
// kSeconds of real time, slow at first, so a player who has just closed a tip or the pause
// panel has a moment to take hold again. While another tip or a pause panel is still open
// time stays stopped.
struct ResumeGrace {
    static constexpr float kSeconds = 1.5f;
    static void Resume();
    // A first-time tip or a level's pause panel is showing.
    static bool PausingPanelOpen();
    // Lets the level core ask PausingPanelOpen (a controller that pauses calls it).
    static void Hook();
};

} // namespace game
