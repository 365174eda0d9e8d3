#pragma once

namespace game {

// Home of the no-barrier test mode. The settings panel switches it, the menu restores it from
// the preference "NoBarrier"; the win fade, the danger waves and the food counter read it.
struct ForTest {
    static inline bool noBarrier = false;
};

} // namespace game
