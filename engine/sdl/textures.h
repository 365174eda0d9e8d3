#pragma once
#include <SDL.h>
#include <map>
#include <string>

namespace eng {
struct Sprite;
}

namespace eng::sdl {

// GPU textures of sprite files, loaded on first use and kept for the renderer's life. A file
// that cannot be read is remembered as missing and draws as nothing.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* get(const Sprite* sprite);
    SDL_Texture* get(const std::string& file);
    // White across its width, fading to clear at its top and bottom edges: the cross-section
    // of a trail that has no sprite of its own.
    SDL_Texture* softBand();

  private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;
    SDL_Texture* band_ = nullptr;
};

} // namespace eng::sdl
