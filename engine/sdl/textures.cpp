#include "engine/sdl/textures.h"
#include "engine/assets/assets.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace eng::sdl {

TextureCache::~TextureCache() {
    for (auto& [_, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    if (band_) SDL_DestroyTexture(band_);
}

SDL_Texture* TextureCache::get(const Sprite* sprite) {
    return sprite && !sprite->file.empty() ? get(sprite->file) : nullptr;
}

SDL_Texture* TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = IMG_LoadTexture(renderer_, file.c_str());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    textures_[file] = t;
    return t;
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
    SDL_FreeSurface(s);
    if (band_) {
        SDL_SetTextureBlendMode(band_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(band_, SDL_ScaleModeLinear);
    }
    return band_;
}

} // namespace eng::sdl
