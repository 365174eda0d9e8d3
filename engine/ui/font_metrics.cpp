#include "engine/ui/font_metrics.h"
#include "engine/ui/font_file.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace eng {

// Faces stay open for the whole run: the front end may shut its own use of SDL_ttf down before
// static destructors run, and our own TTF_Init keeps the library alive for us meanwhile.
struct FontMetrics::Face {
    TTF_Font* font = nullptr;
    std::unordered_map<std::string, float> widths; // of the short pieces lines are built from
};

FontMetrics::FontMetrics(std::unique_ptr<Face> face, int size)
    : face_(std::move(face)), size_(size) {
    ascent_ = static_cast<float>(TTF_FontAscent(face_->font));
    descent_ = static_cast<float>(-TTF_FontDescent(face_->font));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(face_->font));
}

FontMetrics::FontMetrics(int size) : size_(size) {
    float px = static_cast<float>(size);
    ascent_ = std::round(px * 0.8f);
    descent_ = std::round(px * 0.2f);
    lineSkip_ = std::round(px * 1.2f);
    narrowBox_ = std::max(1.0f, std::round(px * 0.6f));
    wideBox_ = std::max(1.0f, px);
}

FontMetrics::~FontMetrics() = default;

const FontMetrics* FontMetrics::boxes(int pixelSize) {
    static auto& cache = *new std::map<int, std::unique_ptr<FontMetrics>>;
    if (pixelSize <= 0) return nullptr;
    auto& slot = cache[pixelSize];
    if (!slot) slot.reset(new FontMetrics(pixelSize));
    return slot.get();
}

const FontMetrics* FontMetrics::get(const std::string& file, int pixelSize, std::string* why) {
    // Failed opens are remembered too, so a missing font is not retried every frame.
    static auto& cache = *new std::map<std::pair<std::string, int>, std::unique_ptr<FontMetrics>>;
    static bool ready = TTF_Init() == 0;
    if (!ready || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(file, pixelSize);
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::unique_ptr<FontMetrics> metrics;
        auto face = std::make_unique<Face>();
        face->font = openFont(file, pixelSize);
        if (face->font)
            metrics.reset(new FontMetrics(std::move(face), pixelSize));
        else if (why)
            *why = TTF_GetError();
        it = cache.emplace(key, std::move(metrics)).first;
    }
    return it->second.get();
}

float FontMetrics::width(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    if (!face_) {
        float w = 0;
        for (char c : utf8)
            if (auto b = static_cast<unsigned char>(c); (b & 0xc0) != 0x80) w += boxAdvance(b);
        return w;
    }
    std::string s(utf8); // SDL_ttf wants a terminated string
    bool piece = s.size() <= 32;
    if (piece)
        if (auto it = face_->widths.find(s); it != face_->widths.end()) return it->second;
    int w = 0, h = 0;
    float width = TTF_SizeUTF8(face_->font, s.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0;
    if (piece) face_->widths.emplace(std::move(s), width);
    return width;
}

} // namespace eng
