/*
 * Turns strings into textures and keeps them by font file, pixel size and text. A miss in line()
 * is rendered at once or, while putOff_ is set, noted and answered with an empty line. For noted
 * lines the order is jobs(), then running what it returned, then take(): the jobs only render
 * surfaces into batches_, and take() makes the textures. Text whose font won't open is drawn as
 * boxes, and endFrame() drops lines long unused.
 */
#include "engine/sdl/text_cache.h"
#include "engine/ui/font_file.h"
#include "engine/ui/font_metrics.h"
#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
// Compared on every 60th frame only, so an unused line goes 181 to 240 frames after its last use.
constexpr long kKeepFrames = 180;
} // namespace

TextCache::~TextCache() {
    for (auto& [_, l] : lines_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [_, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(const std::string& file, int pixelSize) {
    auto key = std::make_pair(file, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = openFont(file, pixelSize);
    // A failed open is stored as null too, so the file isn't tried again for that size.
    fonts_[key] = f;
    return f;
}

const TextCache::Line& TextCache::line(const std::string& fontFile, int pixelSize,
                                       const std::string& text) {
    auto key = std::make_tuple(fontFile, pixelSize, text);
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    TTF_Font* f = text.empty() ? nullptr : font(fontFile, pixelSize);
    if (!f && !text.empty()) return boxes(pixelSize, text);
    if (f && putOff_) {
        // The empty line stays out of lines_, so a later call still misses until take() has stored
        // the real one. A key is noted once, since rendering it twice would make take() overwrite
        // and leak a texture.
        static const Line kNone;
        if (std::find(noted_.begin(), noted_.end(), key) == noted_.end()) noted_.push_back(key);
        return kNone;
    }
    // The entry exists before rendering, so a failure is remembered as a line without texture
    // instead of being retried at each call.
    Line& l = lines_[key];
    l.lastUsed = frame_;
    if (!f) return l;
    keep(l, TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}),
         TTF_FontAscent(f));
    return l;
}

const TextCache::Line& TextCache::boxes(int pixelSize, const std::string& text) {
    // The key leaves out the font file, so all fonts that failed to open share these boxes.
    auto key = std::make_tuple(std::string(), pixelSize, text);
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    Line& l = lines_[key];
    l.lastUsed = frame_;
    const FontMetrics* m = FontMetrics::boxes(pixelSize);
    if (!m || text.empty()) return l;
    int ascent = static_cast<int>(m->ascent());
    int w = static_cast<int>(m->width(text)), h = ascent + static_cast<int>(m->descent());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return l;
    int thick = std::max(1, pixelSize / 12);
    int top = std::max(0, ascent - static_cast<int>(std::lround(pixelSize * 0.7f)));
    int x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes are skipped, so a two-byte character gets one box.
        if ((c & 0xc0) == 0x80) continue; // inside a character
        int advance = static_cast<int>(m->boxAdvance(c)), inset = std::max(1, advance / 8);
        if (c != ' ') {
            SDL_Rect box{x + inset, top, advance - 2 * inset, ascent - top};
            SDL_Rect sides[4] = {{box.x, box.y, box.w, thick},
                                 {box.x, box.y + box.h - thick, box.w, thick},
                                 {box.x, box.y, thick, box.h},
                                 {box.x + box.w - thick, box.y, thick, box.h}};
            SDL_FillRects(s, sides, 4, 0xffffffffu);
        }
        x += advance;
    }
    keep(l, s, ascent);
    return l;
}

// Takes the rendered surface of a line into its texture.
void TextCache::keep(Line& l, SDL_Surface* s, int ascent) {
    // Owns s from here on and frees it; a null surface leaves the line empty.
    if (!s) return;
    l.texture = SDL_CreateTextureFromSurface(renderer_, s);
    ++made_;
    l.w = s->w;
    l.h = s->h;
    l.ascent = ascent;
    SDL_FreeSurface(s);
    if (l.texture) {
        SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeLinear);
    }
}

std::vector<std::pair<std::uintmax_t, std::function<void()>>> TextCache::jobs() {
    batches_.clear();
    for (Key& key : noted_) {
        TTF_Font* f = font(std::get<0>(key), std::get<1>(key)); // opened already
        auto b = std::find_if(batches_.begin(), batches_.end(),
                              [&](const Batch& e) { return e.font == f; });
        if (b == batches_.end()) b = batches_.insert(batches_.end(), Batch{f, {}, {}, false});
        b->keys.push_back(std::move(key));
    }
    noted_.clear();
    // A face with many lines lends some to spare faces of the same font, opened here (faces
    // are opened on one thread) and closed once taken, so that they render side by side.
    constexpr size_t kLinesEach = 3, kMostFaces = 3;
    // n is fixed first, so added spares aren't split again. Seven lines give parts = 3 and each =
    // 3, and end up as 3, 3 and 1.
    for (size_t i = 0, n = batches_.size(); i < n; ++i) {
        size_t parts =
            std::min(kMostFaces, (batches_[i].keys.size() + kLinesEach - 1) / kLinesEach);
        size_t each = (batches_[i].keys.size() + parts - 1) / std::max<size_t>(parts, 1);
        while (batches_[i].keys.size() > each) {
            const Key& k = batches_[i].keys.back();
            TTF_Font* spare = openFont(std::get<0>(k), std::get<1>(k));
            if (!spare) break;
            Batch b{spare, {}, {}, true};
            // Looked up anew on each pass, because push_back below may move the batches.
            auto& keys = batches_[i].keys;
            auto from =
                keys.end() - static_cast<std::ptrdiff_t>(std::min(each, keys.size() - each));
            b.keys.assign(std::make_move_iterator(from), std::make_move_iterator(keys.end()));
            keys.erase(from, keys.end());
            batches_.push_back(std::move(b));
        }
    }
    std::vector<std::pair<std::uintmax_t, std::function<void()>>> out;
    for (Batch& b : batches_) {
        std::uintmax_t cost = 0;
        for (const Key& k : b.keys)
            cost += static_cast<std::uintmax_t>(std::get<1>(k)) * std::get<1>(k) *
                    std::get<2>(k).size() / 3;
        // Holds a reference into batches_, which must not change until the job has run. Each job
        // uses its own face and batch, and failed renders are pushed as null to keep rendered in
        // step with keys.
        out.emplace_back(cost, [&b] {
            for (const Key& k : b.keys)
                b.rendered.push_back(TTF_RenderUTF8_Blended(b.font, std::get<2>(k).c_str(),
                                                            SDL_Color{255, 255, 255, 255}));
        });
    }
    return out;
}

void TextCache::take() {
    for (Batch& b : batches_)
        for (size_t i = 0; i < b.keys.size(); ++i) {
            Line& l = lines_[b.keys[i]];
            l.lastUsed = frame_;
            keep(l, i < b.rendered.size() ? b.rendered[i] : nullptr, TTF_FontAscent(b.font));
        }
    // Only after the ascents are read; the other faces belong to fonts_.
    for (Batch& b : batches_)
        if (b.spare) TTF_CloseFont(b.font);
    batches_.clear();
}

void TextCache::endFrame() {
    // Lines noted but not passed to jobs() are forgotten, and noted again when next asked for.
    noted_.clear();
    if (++frame_ % 60 != 0) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng::sdl
