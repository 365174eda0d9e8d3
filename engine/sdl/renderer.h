#pragma once
#include "engine/sdl/draw_ops.h"
#include "engine/sdl/textures.h"
#include "engine/sdl/ui_pass.h"
#include "engine/sdl/workers.h"
#include "engine/world/draw_list.h"
#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace eng::sdl {

class Display;

// Turns a world into pixels on an SDL renderer (a window's or a software one on a surface):
// the main camera's view of the sprites and trails, its glow pass when bloom is on, and the UI
// canvases on top. The same code draws windowed and headless frames.
class Renderer {
  public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The whole frame onto the target. `screen` is the software renderer's own surface, when
    // it draws into one (Display::pixels): some drawing goes straight onto it.
    void draw(World& world, SDL_Surface* screen = nullptr);
    enum class Drawn { Full, Part, None };
    // The frame onto a display and presented, as far as it differs from the frame shown
    // before: all of it, the part of the screen that changed, or nothing (a menu at rest).
    Drawn show(World& world, Display& display);
    // The pixels of the target as drawn so far (call before presenting a window).
    SDL_Surface* readPixels() const;
    bool savePng(const std::string& file) const;
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Point outputSize() const;
    const UiPass& ui() const { return ui_; }
    const TextureCache& textures() const { return textures_; }
    // The frame last put on the target.
    const DrawOps& shownFrame() const { return before_; }

  private:
    void record(World& world);
    void recordPass(World& world);
    void shown();
    void drawGlow(World& world, const std::vector<Drawable>& list);
    SDL_Texture* target(SDL_Texture*& slot, int w, int h);

    SDL_Renderer* renderer_;
    Workers workers_;
    TextureCache textures_;
    UiPass ui_;
    SDL_Texture* glow_ = nullptr;
    SDL_Texture* glowWide_ = nullptr;
    DrawOps now_, before_;        // this frame, and the frame on the target
    std::vector<SDL_Rect> areas_; // where they differ
    bool onScreen_ = false;
};

} // namespace eng::sdl
