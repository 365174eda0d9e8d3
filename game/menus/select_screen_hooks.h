#pragma once
#include <functional>

namespace game {

// The main menu's select screen, as the diary and the closing scene need it. The menu's
// controller fills these when it is created and empties them when it goes; an empty slot is
// an absent menu.
struct SelectScreenHooks {
    // Make the select screen ignore, or accept again, the pointer.
    static inline std::function<void()> DisableSelectCanvas;
    static inline std::function<void()> EnableSelectCanvas;
    // Show the select screen at once.
    static inline std::function<void()> ImmediatelyShowSelectUI;
};

} // namespace game
