#pragma once
#include <SDL.h>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace eng {
struct Sprite;
class Log;
} // namespace eng

namespace eng::sdl {

// GPU textures of sprite files, loaded on first use and kept (see get). A file
// that cannot be decoded is said once in the log and draws as a placeholder (a checkerboard),
// as does a sprite the loader found broken.
class TextureCache {
  public:
    struct Texture {
        // The texture at the file's own size, made when first drawn at that size: a picture
        // only ever drawn at other sizes never holds it.
        mutable SDL_Texture* sdl = nullptr;
        bool opaque = false;           // every pixel fully covers: may be copied without blending
        SDL_Surface* pixels = nullptr; // the file's pixels, for copies at other sizes
        int w = 0, h = 0;
        int lastUsed = 0; // frame
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null only when the placeholder cannot be made either. A big picture not drawn for a
    // while is let go when big pictures hold more than a budget, and read again when asked for.
    const Texture* get(const Sprite* sprite);
    const Texture* get(const std::string& file);
    // The texture at the file's own size.
    SDL_Texture* native(const Texture& t);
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
    bool load(const std::string& file, Texture& t);
    void letGoOfBigPictures();
    const Texture* placeholder();
    SDL_Renderer* renderer_;
    Log* log_ = nullptr;
    Texture placeholder_;
    std::map<std::string, Texture> textures_;
    std::set<std::string> broken_; // said once, drawn as the placeholder
    std::map<std::tuple<const Texture*, int, int, Uint32>, Sized> sized_;
    int frame_ = 0;
    long made_ = 0;
    SDL_Texture* band_ = nullptr;
    SDL_Texture* white_ = nullptr;
};

} // namespace eng::sdl
