#pragma once
#include <string>

namespace eng {
class World;
}

namespace eng::sdl {

// Writes the state of a run as JSON (see dump_json.h); false when the file cannot be written.
bool writeDump(World& world, const std::string& file);

} // namespace eng::sdl
