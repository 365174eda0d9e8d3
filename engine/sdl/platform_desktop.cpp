/*
 * Runs the frames in a plain blocking loop on the caller's thread.
 */
#include "engine/sdl/platform.h"
#include <SDL.h>

namespace eng::sdl {

bool runFrames(World&, std::function<bool()> frame) {
    while (frame()) {
    }
    return false;
}

bool pacesFrames() {
    return false;
}

bool playable() {
    return true;
}

void waitInBackground() {
    // With null the event stays queued for the normal handling.
    SDL_WaitEventTimeout(nullptr, 100);
}

} // namespace eng::sdl
