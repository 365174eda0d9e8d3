#pragma once

#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstring>
#include <memory>
#include <string>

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

// Two offscreen screens of one size, one to draw in parts and one to draw whole.
struct TwoScreens {
    Sdl sdl;
    std::string why;
    std::unique_ptr<eng::sdl::Display> parts, whole;
    TwoScreens(int w, int h)
        : parts(eng::sdl::Display::offscreen(w, h, why)),
          whole(eng::sdl::Display::offscreen(w, h, why)) {}
    bool ready() const { return parts && whole; }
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
