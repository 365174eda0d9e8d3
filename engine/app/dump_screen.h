#pragma once
#include <map>
#include <nlohmann/json.hpp>

namespace eng {
class Object;
class World;
} // namespace eng

namespace eng::sdl {

// Where each drawn UI element (image, text) and sprite is on the screen, by object: its
// rectangle in window pixels ([left, top, width, height], origin top left, y down), whether a
// frame would show it, and whether a press at the middle of its shown part reaches it.
std::map<const Object*, nlohmann::ordered_json> screenPlaces(World& world);

} // namespace eng::sdl
