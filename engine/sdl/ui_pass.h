#pragma once
#include "engine/sdl/text_cache.h"
#include <SDL.h>

namespace eng {
class World;
}

namespace eng::sdl {

class DrawOps;
class TextureCache;

// Draws the UI canvases over the scene: images (sprites or plain colour, linear and radial
// fills) and text labels, in the UI model's draw order, clipped by its rect masks. Positions
// come from the model's layout and the objects' transforms, so turned and scaled elements draw
// as laid out; text lines are drawn where, and as wide as, the core measured them.
class UiPass {
  public:
    UiPass(SDL_Renderer* renderer, TextureCache& textures)
        : renderer_(renderer), textures_(textures), text_(renderer) {}
    void draw(World& world, DrawOps& ops);
    // Once a frame, after its last draw.
    void endFrame() { text_.endFrame(); }
    const TextCache& textCache() const { return text_; }
    TextCache& textCache() { return text_; }

  private:
    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache text_;
};

} // namespace eng::sdl
