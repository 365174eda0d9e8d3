#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdlib>

// SDL's video and text for a benchmark's lifetime, on the dummy driver unless one is set.
struct Sdl {
    Sdl() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
    }
    ~Sdl() {
        TTF_Quit();
        SDL_Quit();
    }
};
