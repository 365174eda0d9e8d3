#pragma once
#include <functional>

namespace eng {
class World;
}

namespace eng::sdl {

// The little the desktop and the browser do differently around the frames.

// Calls `frame` until it returns false, then returns false (the desktop); or hands it to the
// page, which calls it once per display refresh for as long as the page lives, and returns
// true at once (the browser).
bool runFrames(World& world, std::function<bool()> frame);

// True where the display itself paces the frames, so a frame needs no sleep of its own.
bool pacesFrames();

// False while the app may not run for a reason outside its window: the browser's page in
// portrait or taken over by another tab. The game then freezes as on losing focus.
bool playable();

// Waits a little for events while the app is in the background.
void waitInBackground();

} // namespace eng::sdl
