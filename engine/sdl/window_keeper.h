#pragma once
#include "engine/io/window_state.h"
#include <SDL.h>
#include <string>

namespace eng {
class Log;
}

namespace eng::sdl {

// Where a new window goes, in SDL's terms.
struct WindowPlacement {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = 0, height = 0;
    Uint32 flags = 0; // fullscreen or maximized
};

// The game window's habits on a desktop: it opens as the last run left it (size, position
// where the desktop lets a program place its windows, fullscreen or maximized), and the mouse
// cursor shows only when the game wants it.
class WindowKeeper {
  public:
    // The state is kept in `folder` (empty: nowhere).
    WindowKeeper(const std::string& folder, Log& log);

    // The stored state, or `width`x`height` centred when there is none, fitted to today's
    // screens; with `sizeGiven` (a size asked for on the command line) that size as it is.
    WindowPlacement placement(int width, int height, bool sizeGiven);
    // The window made from the last placement; logs where it went.
    void opened(SDL_Window* window);
    // Follows moves and resizes while the window is neither fullscreen nor maximized, so the
    // size it goes back to is known.
    void observe(const SDL_Event& e);
    // Stores the window as it is now.
    void save();
    void showCursor(bool shown);

  private:
    bool placesWindows() const;

    WindowStateFile file_;
    Log& log_;
    SDL_Window* window_ = nullptr;
    WindowState normal_; // the size and position outside fullscreen and maximized
    int cursor_ = -1;
};

// Gives the window the picture in a PNG file as its icon; false when it cannot be read.
bool setWindowIcon(SDL_Window* window, const std::string& pngFile);

} // namespace eng::sdl
