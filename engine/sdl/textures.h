#pragma once
#include <SDL.h>
#include <map>
#include <string>
#include <tuple>

namespace eng {
struct Sprite;
class Log;
} // namespace eng

namespace eng::sdl {

// GPU textures of sprite files, loaded on first use and kept for the renderer's life. A file
// that cannot be decoded is said once in the log and draws as a placeholder (a checkerboard),
// as does a sprite the loader found broken.
class TextureCache {
  public:
    struct Texture {
        SDL_Texture* sdl = nullptr;
        bool opaque = false;           // every pixel fully covers: may be copied without blending
        SDL_Surface* pixels = nullptr; // the file's pixels, for copies at other sizes
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null only when the placeholder cannot be made either.
    const Texture* get(const Sprite* sprite);
    const Texture* get(const std::string& file);
    // Where decoding failures are said.
    void setLog(Log* log) { log_ = log; }
    // The texture at exactly w × h pixels (stretched with the same linear filter the renderer
    // would use), or null when such a copy would be too big to keep. SDL's software renderer
    // stretches into a new buffer on every copy that blends or tints, and tints pixel by pixel
    // on its slowest path; a copy made once and reused is drawn pixel for pixel instead. A
    // tint asked for in two frames running is baked into a copy of its own (`baked` says so:
    // draw it untinted); one that changes every frame (a fade) is left to the draw.
    SDL_Texture* atSize(const Texture& t, int w, int h, SDL_Color tint, bool& baked);
    // Drops the copies no frame has asked for since the last call but one: sizes and tints
    // that change every frame (a sprite growing) do not pile up.
    void endFrame();
    size_t keptCopies() const;
    // Textures made so far.
    long made() const { return made_; }
    // White across its width, fading to clear at its top and bottom edges: the cross-section
    // of a trail that has no sprite of its own.
    SDL_Texture* softBand();
    // One white pixel: plain coloured rectangles.
    SDL_Texture* white();

  private:
    struct Sized {
        SDL_Texture* sdl = nullptr; // null while only asked for once
        int lastFrame = -10;
    };
    SDL_Texture* sizedCopy(const Texture& t, int w, int h, SDL_Color tint);
    const Texture* placeholder();
    SDL_Renderer* renderer_;
    Log* log_ = nullptr;
    Texture placeholder_;
    std::map<std::string, Texture> textures_;
    std::map<std::tuple<const Texture*, int, int, Uint32>, Sized> sized_;
    int frame_ = 0;
    long made_ = 0;
    SDL_Texture* band_ = nullptr;
    SDL_Texture* white_ = nullptr;
};

} // namespace eng::sdl
