#include "engine/sdl/display.h"
#include <filesystem>
#include <string_view>

namespace eng::sdl {

namespace {
// Without a GPU device, OpenGL would be a CPU rasteriser (llvmpipe) that maps some 60 MB of
// compiler into the process; SDL's own software renderer is lighter and as quick for 2D.
// SDL_RENDER_DRIVER, when set, still decides.
bool noGpu() {
#ifdef __linux__
    if (SDL_getenv("SDL_RENDER_DRIVER")) return false;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
    return !std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return false;
#endif
}
} // namespace

std::unique_ptr<Display> Display::window(const std::string& title, int w, int h, std::string& error,
                                         int x, int y, Uint32 flags) {
    std::unique_ptr<Display> d(new Display());
    d->window_ = SDL_CreateWindow(title.c_str(), x, y, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | flags);
    if (!d->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    bool software = noGpu();
    // Otherwise SDL probes OpenGL with a hidden test window to present the software frames.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software)
        d->renderer_ = SDL_CreateRenderer(d->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                              SDL_RENDERER_TARGETTEXTURE);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_)
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!d->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    d->parts_ =
        SDL_GetRendererInfo(d->renderer_, &info) == 0 && std::string_view(info.name) == "software";
    SDL_AddEventWatch(&Display::watch, d.get());
    return d;
}

int Display::watch(void* self, SDL_Event* e) {
    auto* d = static_cast<Display*>(self);
    if (e->type == SDL_WINDOWEVENT && e->window.windowID == SDL_GetWindowID(d->window_) &&
        (e->window.event == SDL_WINDOWEVENT_EXPOSED ||
         e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        d->exposed_ = true;
    return 0;
}

bool Display::takeExposed() {
    bool was = exposed_;
    exposed_ = false;
    return was;
}

std::unique_ptr<Display> Display::offscreen(int w, int h, std::string& error) {
    std::unique_ptr<Display> d(new Display());
    d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d->surface_) {
        error = SDL_GetError();
        return nullptr;
    }
    d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
    if (!d->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    d->parts_ = true; // the surface keeps what was drawn
    return d;
}

SDL_Surface* Display::pixels() const {
    if (surface_) return surface_;
    return window_ && parts_ ? SDL_GetWindowSurface(window_) : nullptr;
}

Display::~Display() {
    if (window_) SDL_DelEventWatch(&Display::watch, this);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Display::toggleFullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Display::present(const SDL_Rect* parts, int count) {
    if (!window_) return;
    if (parts && parts_) {
        // The software renderer draws into the window's surface; only the parts go out.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, parts, count);
        return;
    }
    SDL_RenderPresent(renderer_);
}

} // namespace eng::sdl
