/*
 * Carries a window's size, position and mode from one run to the next. The placement() call comes
 * first, filling normal_ from the stored state or the caller's size; opened() then hands over the
 * window, and until it does observe() and save() do nothing. Window events keep normal_ at the
 * last plain geometry, which save() combines with the current mode flags.
 */
#include "engine/sdl/window_keeper.h"
#include "engine/base/log.h"
#include <SDL_image.h>
#include <cstring>
#include <vector>

namespace eng::sdl {

namespace {
std::vector<ScreenArea> screens() {
    std::vector<ScreenArea> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

constexpr Uint32 kFullscreen = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
} // namespace

WindowKeeper::WindowKeeper(const std::string& folder, Log& log) : file_(folder, &log), log_(log) {}

// Wayland gives programs no say over where their windows go.
bool WindowKeeper::placesWindows() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !(driver && std::strcmp(driver, "wayland") == 0);
}

WindowPlacement WindowKeeper::placement(int width, int height, bool sizeGiven) {
    normal_ = WindowState{};
    normal_.width = width;
    normal_.height = height;
    // A given size skips both the stored state and the fitting, so it is used unchanged even when
    // larger than the screen.
    if (!sizeGiven) {
        if (auto stored = file_.load()) normal_ = *stored;
        if (!placesWindows()) normal_.positioned = false;
        normal_ = fitToScreens(normal_, screens());
    }
    WindowPlacement p;
    p.width = normal_.width;
    p.height = normal_.height;
    if (normal_.positioned) {
        p.x = normal_.x;
        p.y = normal_.y;
    }
    // Fullscreen wins when both flags are set, while width and height still carry the normal size.
    if (normal_.fullscreen)
        p.flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    else if (normal_.maximized)
        p.flags = SDL_WINDOW_MAXIMIZED;
    return p;
}

void WindowKeeper::opened(SDL_Window* window) {
    window_ = window;
    std::string line =
        "window " + std::to_string(normal_.width) + "x" + std::to_string(normal_.height);
    if (normal_.positioned)
        line += " at " + std::to_string(normal_.x) + "," + std::to_string(normal_.y);
    if (normal_.fullscreen) line += ", fullscreen";
    if (normal_.maximized) line += ", maximized";
    log_.line(line);
}

void WindowKeeper::observe(const SDL_Event& e) {
    if (!window_ || e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_))
        return;
    if (e.window.event != SDL_WINDOWEVENT_MOVED && e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
        return;
    // In these modes the window reports the size of the mode, and recording it would lose the size
    // to return to.
    if (SDL_GetWindowFlags(window_) & (kFullscreen | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowSize(window_, &normal_.width, &normal_.height);
    if (placesWindows()) {
        SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
        normal_.positioned = true;
    }
}

void WindowKeeper::save() {
    if (!window_) return;
    Uint32 flags = SDL_GetWindowFlags(window_);
    // Starting from normal_ lets a window that went from 800x600 to maximized be stored as 800x600
    // plus the maximized flag.
    WindowState s = normal_;
    s.fullscreen = (flags & kFullscreen) != 0;
    s.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (!s.fullscreen && !s.maximized) {
        SDL_GetWindowSize(window_, &s.width, &s.height);
        if (placesWindows()) {
            SDL_GetWindowPosition(window_, &s.x, &s.y);
            s.positioned = true;
        }
    }
    file_.save(s);
}

void WindowKeeper::showCursor(bool shown) {
    // The initial -1 equals neither 0 nor 1, so the first call reaches SDL whichever state it asks
    // for.
    if (cursor_ == int(shown)) return;
    cursor_ = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool setWindowIcon(SDL_Window* window, const std::string& pngFile) {
    SDL_Surface* icon = IMG_Load(pngFile.c_str());
    if (!icon) return false;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

} // namespace eng::sdl
