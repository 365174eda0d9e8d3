#pragma once
#include <SDL.h>
#include <cstring>
#include <random>

// Two screens that start with the same noise, one drawn by SDL and one by our code, so that a
// drawing can be checked byte for byte against SDL's.
namespace twin {

inline void fillWithSameNoise(SDL_Surface* a, SDL_Surface* b, unsigned seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x)
            ra[x] = rb[x] = static_cast<Uint32>(rng());
    }
}

inline bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

} // namespace twin
