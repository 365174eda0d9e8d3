#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace eng::sdl {

// Rendered lines of text as white textures (tinted when drawn), by font file, pixel size and
// text. Lines not drawn for a while are let go, so changing texts do not pile up.
//
// Like the pictures, lines not at hand may be put off while a frame is recorded (they draw
// as nothing in that recording) and rendered on worker threads, a job a font face: a face
// is used by one thread at a time.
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
    void setPutOff(bool on) { putOff_ = on; }
    bool putOffWork() const { return !noted_.empty(); }
    // Jobs that render the noted lines, each with its cost (pixels to fill) so that the
    // longest may start first; take() takes what they rendered in.
    std::vector<std::pair<std::uintmax_t, std::function<void()>>> jobs();
    void take();
    size_t size() const { return lines_.size(); }
    // Textures made so far.
    long made() const { return made_; }

  private:
    TTF_Font* font(const std::string& file, int pixelSize);
    void keep(Line& l, SDL_Surface* s, int ascent);
    using Key = std::tuple<std::string, int, std::string>;
    // Lines of one face, rendered by one job.
    struct Batch {
        TTF_Font* font = nullptr;
        std::vector<Key> keys;
        std::vector<SDL_Surface*> rendered;
    };

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<Key, Line> lines_;
    bool putOff_ = false;
    std::vector<Key> noted_;
    std::vector<Batch> batches_;
    long frame_ = 0;
    long made_ = 0;
};

} // namespace eng::sdl
