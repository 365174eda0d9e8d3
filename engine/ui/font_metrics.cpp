#include "engine/ui/font_metrics.h"
#include <SDL_ttf.h>
#include <map>

namespace eng {

// Faces stay open for the whole run: the front end may shut its own use of SDL_ttf down before
// static destructors run, and our own TTF_Init keeps the library alive for us meanwhile.
struct FontMetrics::Face {
    TTF_Font* font;
};

FontMetrics::FontMetrics(std::unique_ptr<Face> face, int size)
    : face_(std::move(face)), size_(size) {
    ascent_ = static_cast<float>(TTF_FontAscent(face_->font));
    descent_ = static_cast<float>(-TTF_FontDescent(face_->font));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(face_->font));
}

FontMetrics::~FontMetrics() = default;

const FontMetrics* FontMetrics::get(const std::string& file, int pixelSize) {
    // Failed opens are remembered too, so a missing font is not retried every frame.
    static auto& cache = *new std::map<std::pair<std::string, int>, std::unique_ptr<FontMetrics>>;
    static bool ready = TTF_Init() == 0;
    if (!ready || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(file, pixelSize);
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::unique_ptr<FontMetrics> metrics;
        if (TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize))
            metrics.reset(new FontMetrics(std::unique_ptr<Face>(new Face{f}), pixelSize));
        it = cache.emplace(key, std::move(metrics)).first;
    }
    return it->second.get();
}

float FontMetrics::width(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    std::string s(utf8); // SDL_ttf wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face_->font, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

} // namespace eng
