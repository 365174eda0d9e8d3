#pragma once

#include "engine/sdl/renderer.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstring>

// Shared by the tests that draw one scene two ways and compare the screens byte for byte.
namespace drawtest {

struct Sdl {
    Sdl() {
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
    }
    ~Sdl() {
        TTF_Quit();
        SDL_Quit();
    }
};

inline bool samePixels(const eng::sdl::Renderer& a, const eng::sdl::Renderer& b) {
    SDL_Surface* pa = a.readPixels();
    SDL_Surface* pb = b.readPixels();
    bool same = pa && pb && pa->h == pb->h && pa->pitch == pb->pitch &&
                std::memcmp(pa->pixels, pb->pixels, static_cast<size_t>(pa->pitch) * pa->h) == 0;
    SDL_FreeSurface(pa);
    SDL_FreeSurface(pb);
    return same;
}

} // namespace drawtest
