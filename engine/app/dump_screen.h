#pragma once
#include "engine/ui/rect.h"
#include <map>

namespace eng {
class Object;
class World;
} // namespace eng

namespace eng::sdl {

// Where a drawn UI element (image, text) or sprite is on the screen, in window pixels (x, y
// of a rectangle are its top left corner, y down): its rectangle (a turned sprite gives the box
// around it), the part of it inside the window and the masks above it, whether a frame would
// show it, and whether a press at the middle of the shown part reaches it.
struct ScreenPlace {
    Rect rect;
    Rect shown;
    bool visible = false;
    bool input = false;
};

// Every drawn element's and sprite's place, by object.
std::map<const Object*, ScreenPlace> screenPlaces(World& world);

// One object's place; none (a rectangle of no size) when it has neither a graphic nor a sprite.
ScreenPlace screenPlace(World& world, const Object& o);

} // namespace eng::sdl
