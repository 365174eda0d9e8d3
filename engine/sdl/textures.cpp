#include "engine/sdl/textures.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace eng::sdl {

TextureCache::~TextureCache() {
    for (auto& [_, t] : sized_)
        if (t.sdl) SDL_DestroyTexture(t.sdl);
    for (auto& [_, t] : textures_) {
        if (t.sdl) SDL_DestroyTexture(t.sdl);
        if (t.pixels) SDL_FreeSurface(t.pixels);
    }
    if (placeholder_.sdl) SDL_DestroyTexture(placeholder_.sdl);
    if (placeholder_.pixels) SDL_FreeSurface(placeholder_.pixels);
    if (band_) SDL_DestroyTexture(band_);
    if (white_) SDL_DestroyTexture(white_);
}

const TextureCache::Texture* TextureCache::get(const Sprite* sprite) {
    if (!sprite || sprite->file.empty()) return nullptr;
    return sprite->broken.empty() ? get(sprite->file) : placeholder(); // said when loaded
}

namespace {
bool allOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}
} // namespace

const TextureCache::Texture* TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second.sdl ? &it->second : placeholder();
    Texture& t = textures_[file];
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        if (log_)
            log_->line(file + ": cannot be decoded (" + IMG_GetError() +
                       "); it draws as a placeholder");
        return placeholder();
    }
    // One pixel format for every texture and target: blits between equal formats take SDL's
    // fast paths in the software renderer.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return placeholder();
    t.opaque = allOpaque(s);
    t.sdl = SDL_CreateTextureFromSurface(renderer_, s);
    ++made_;
    if (!t.sdl) {
        SDL_FreeSurface(s);
        return placeholder();
    }
    t.pixels = s;
    SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.sdl, SDL_ScaleModeLinear);
    return &t;
}

namespace {
constexpr Uint32 kUntinted = 0xffffffffu;

Uint32 packed(SDL_Color c) {
    return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
}

// What SDL's tinted copy does to each pixel, done once.
void tintPixels(SDL_Surface* s, SDL_Color tint) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = (p >> 24) * tint.a / 255, r = (p >> 16 & 0xff) * tint.r / 255,
                   g = (p >> 8 & 0xff) * tint.g / 255, b = (p & 0xff) * tint.b / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}
} // namespace

SDL_Texture* TextureCache::sizedCopy(const Texture& t, int w, int h, SDL_Color tint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Texture* out = nullptr;
    bool same = w == t.pixels->w && h == t.pixels->h;
    SDL_SetSurfaceBlendMode(t.pixels, SDL_BLENDMODE_NONE);
    int ok = same ? SDL_BlitSurface(t.pixels, nullptr, s, nullptr)
                  : SDL_SoftStretchLinear(t.pixels, nullptr, s, nullptr);
    if (ok == 0) {
        if (packed(tint) != kUntinted) tintPixels(s, tint);
        out = SDL_CreateTextureFromSurface(renderer_, s);
        ++made_;
    }
    SDL_FreeSurface(s);
    if (out) SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

SDL_Texture* TextureCache::atSize(const Texture& t, int w, int h, SDL_Color tint, bool& baked) {
    // Past this many pixels a kept copy costs more memory than it saves time.
    constexpr long kMaxPixels = 4096L * 4096L;
    baked = false;
    if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxPixels) return nullptr;
    if (Uint32 key = packed(tint); key != kUntinted) {
        Sized& e = sized_[{&t, w, h, key}];
        bool steady = e.lastFrame >= frame_ - 1;
        e.lastFrame = frame_;
        if (!e.sdl && steady) e.sdl = sizedCopy(t, w, h, tint);
        if (e.sdl) {
            baked = true;
            return e.sdl;
        }
    }
    if (w == t.pixels->w && h == t.pixels->h) return t.sdl;
    Sized& e = sized_[{&t, w, h, kUntinted}];
    e.lastFrame = frame_;
    if (!e.sdl) e.sdl = sizedCopy(t, w, h, SDL_Color{255, 255, 255, 255});
    return e.sdl;
}

void TextureCache::endFrame() {
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (it->second.lastFrame < frame_ - 1) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

size_t TextureCache::keptCopies() const {
    return static_cast<size_t>(
        std::count_if(sized_.begin(), sized_.end(), [](const auto& e) { return e.second.sdl; }));
}

// Magenta and black squares: plainly not art, so a picture that failed is seen and not missed.
const TextureCache::Texture* TextureCache::placeholder() {
    if (placeholder_.sdl) return &placeholder_;
    constexpr int kSide = 16, kSquare = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSide; ++x)
            row[x] = (x / kSquare + y / kSquare) % 2 ? 0xff000000u : 0xffff00ffu;
    }
    placeholder_.sdl = SDL_CreateTextureFromSurface(renderer_, s);
    ++made_;
    if (!placeholder_.sdl) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    placeholder_.pixels = s;
    placeholder_.opaque = true;
    SDL_SetTextureBlendMode(placeholder_.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(placeholder_.sdl, SDL_ScaleModeNearest);
    return &placeholder_;
}

SDL_Texture* TextureCache::softBand() {
    if (band_) return band_;
    constexpr int w = 4, h = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        float d = std::abs((y + 0.5f) / h * 2 - 1);
        float a = std::clamp(1 - d * d, 0.0f, 1.0f);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = Uint32(a * 255) << 24 | 0xffffffu;
    }
    band_ = SDL_CreateTextureFromSurface(renderer_, s);
    ++made_;
    SDL_FreeSurface(s);
    if (band_) {
        SDL_SetTextureBlendMode(band_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(band_, SDL_ScaleModeLinear);
    }
    return band_;
}

SDL_Texture* TextureCache::white() {
    if (white_) return white_;
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    ++made_;
    if (!white_) return nullptr;
    Uint32 px = 0xffffffffu;
    SDL_UpdateTexture(white_, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    return white_;
}

} // namespace eng::sdl
