#include "engine/sdl/text_cache.h"

namespace eng::sdl {

namespace {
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
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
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
    Line& l = lines_[key];
    l.lastUsed = frame_;
    TTF_Font* f = text.empty() ? nullptr : font(fontFile, pixelSize);
    if (!f) return l;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return l;
    l.texture = SDL_CreateTextureFromSurface(renderer_, s);
    ++made_;
    l.w = s->w;
    l.h = s->h;
    l.ascent = TTF_FontAscent(f);
    SDL_FreeSurface(s);
    if (l.texture) {
        SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeLinear);
    }
    return l;
}

void TextCache::endFrame() {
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
