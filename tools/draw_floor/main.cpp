// draw_floor FRAMES FRAME_LOG [WxH]: the floor a drawn frame is measured against. A window
// opened the way the game opens it, and each frame the least a full picture costs: the whole
// window cleared, one window-sized picture copied over it with blending, presented, and the
// rest of a 60th of a second slept out. Writes the game's frame log.
#include "engine/sdl/display.h"
#include "engine/sdl/frame_log.h"
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: draw_floor FRAMES FRAME_LOG [WxH]\n");
        return 2;
    }
    long frames = std::atol(argv[1]);
    int w = 1280, h = 720;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &w, &h) != 2) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    std::string why;
    auto display = eng::sdl::Display::window("draw floor", w, h, why);
    auto log = eng::sdl::FrameLog::open(argv[2]);
    if (!display || !log) {
        std::fprintf(stderr, "draw_floor: %s\n", display ? "cannot write the log" : why.c_str());
        return 1;
    }
    SDL_Renderer* r = display->renderer();
    // A soft gradient, half transparent: every pixel blends.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = 0x80000000u | Uint32(x * 255 / w) << 16 | Uint32(y * 255 / h) << 8 | 0x60;
    }
    SDL_Texture* picture = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; frame < frames; ++frame) {
        log->begin();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 10, 10, 30, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, picture, nullptr, nullptr);
        display->present();
        log->end(frame, "full");
        auto spent = std::chrono::steady_clock::now() - last;
        auto period = std::chrono::microseconds(16667);
        if (spent < period) std::this_thread::sleep_for(period - spent);
        last = std::chrono::steady_clock::now();
    }
    SDL_DestroyTexture(picture);
    log.reset();
    display.reset();
    SDL_Quit();
    return 0;
}
