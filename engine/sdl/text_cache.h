#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <string>
#include <tuple>

namespace eng::sdl {

// Rendered lines of text as white textures (tinted when drawn), by font file, pixel size and
// text. Lines not drawn for a while are let go, so changing texts do not pile up.
class TextCache {
  public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int ascent = 0; // pixels from the texture's top to the baseline
        long lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null texture when the line is empty. A font that cannot be opened draws boxes.
    const Line& line(const std::string& fontFile, int pixelSize, const std::string& text);
    // One hollow box a character, spaces left blank, measured as FontMetrics::boxes.
    const Line& boxes(int pixelSize, const std::string& text);
    // Call once a frame: drops lines unused for a few seconds.
    void endFrame();
    size_t size() const { return lines_.size(); }
    // Textures made so far.
    long made() const { return made_; }

  private:
    TTF_Font* font(const std::string& file, int pixelSize);
    void keep(Line& l, SDL_Surface* s, int ascent);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, std::string>, Line> lines_;
    long frame_ = 0;
    long made_ = 0;
};

} // namespace eng::sdl
