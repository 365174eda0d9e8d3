#pragma once
#include "engine/sdl/driver.h"

namespace eng::sdl {

// A small scene that shows the front end working until the game's own boot exists: sprites
// orbiting a black hole under a glowing camera, a trail, Chinese and English text and music.
// It has no levels.
GameHooks demoHooks();

} // namespace eng::sdl
