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
    void present();

  private:
    Display() = default;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace eng::sdl
