#pragma once
#include "engine/sdl/textures.h"
#include "engine/sdl/ui_pass.h"
#include <SDL.h>
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace eng::sdl {

// Turns a world into pixels on an SDL renderer (a window's or a software one on a surface):
// the main camera's view of the sprites and trails, its glow pass when bloom is on, and the UI
// canvases on top. The same code draws windowed and headless frames.
class Renderer {
  public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(World& world);
    // The pixels of the target as drawn so far (call before presenting a window).
    SDL_Surface* readPixels() const;
    bool savePng(const std::string& file) const;
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Point outputSize() const;
    const UiPass& ui() const { return ui_; }
    const TextureCache& textures() const { return textures_; }

  private:
    void drawGlow(World& world);
    SDL_Texture* target(SDL_Texture*& slot, int w, int h);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    UiPass ui_;
    SDL_Texture* glow_ = nullptr;
    SDL_Texture* glowWide_ = nullptr;
};

} // namespace eng::sdl
