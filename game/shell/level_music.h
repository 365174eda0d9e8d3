#pragma once
#include <functional>
#include <string>

namespace game {

// The level switcher asks for the music of the level it shows; the music player, which stands
// on the shell, answers when its types are registered.
struct LevelMusic {
    static inline std::function<void(float fadeTime, const std::string& levelName)> Play;
};

} // namespace game
