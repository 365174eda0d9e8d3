#pragma once
#include <SDL.h>
#include <memory>
#include <string>

namespace eng::sdl {

// Where frames are drawn: a resizable window with a vsynced renderer, or an offscreen surface
// with SDL's software renderer (headless screenshots).
class Display {
  public:
    // Null with the reason in `error` when it cannot be made. `flags` may add fullscreen or
    // maximized.
    static std::unique_ptr<Display> window(const std::string& title, int w, int h,
                                           std::string& error, int x = SDL_WINDOWPOS_CENTERED,
                                           int y = SDL_WINDOWPOS_CENTERED, Uint32 flags = 0);
    static std::unique_ptr<Display> offscreen(int w, int h, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    bool windowed() const { return window_ != nullptr; }
    void toggleFullscreen();
    // The frame drawn, or only the `count` rectangles at `parts` of it when not null (see
    // presentsParts).
    void present(const SDL_Rect* parts = nullptr, int count = 1);
    // Whether the target keeps its pixels from frame to frame, so that a part of the screen
    // can be drawn and presented alone: SDL's software renderer on the window's own surface.
    bool presentsParts() const { return parts_; }
    // Whether the window was uncovered since the last call: its pixels are to be drawn again.
    bool takeExposed();
    // The surface SDL's software renderer draws the screen into (the window's own, or the
    // offscreen one), or null under another renderer.
    SDL_Surface* pixels() const;

  private:
    Display() = default;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool parts_ = false;
    bool exposed_ = false;
    static int watch(void* self, SDL_Event* e);
};

} // namespace eng::sdl
