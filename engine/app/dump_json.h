#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace eng::sdl {

// The state of a run as JSON: frame, time scale, preferences, audio and every object of the
// scene depth first (inactive ones too) with its registered behaviour fields; a drawn UI
// element or sprite also has its place on the screen (see dump_screen.h). Members keep a
// reading order (an object's path first, fields as registered).
nlohmann::ordered_json dumpWorld(World& world);

} // namespace eng::sdl
