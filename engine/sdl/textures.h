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
    struct Texture {
        SDL_Texture* sdl = nullptr;
        bool opaque = false; // every pixel fully covers: may be copied without blending
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when there is no such file or it is not an image.
    const Texture* get(const Sprite* sprite);
    const Texture* get(const std::string& file);
    // White across its width, fading to clear at its top and bottom edges: the cross-section
    // of a trail that has no sprite of its own.
    SDL_Texture* softBand();
    // One white pixel: plain coloured rectangles.
    SDL_Texture* white();

  private:
    SDL_Renderer* renderer_;
    std::map<std::string, Texture> textures_;
    SDL_Texture* band_ = nullptr;
    SDL_Texture* white_ = nullptr;
};

} // namespace eng::sdl
