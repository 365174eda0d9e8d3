#include "engine/sdl/events.h"
#include "engine/input/input.h"

namespace eng::sdl {

namespace {
// The size of the picture drawn in a window, in its pixels. It is larger than the window's
// own size where the window is scaled (a browser at its device pixel ratio, a HiDPI screen).
bool pictureSize(SDL_Window* win, int& w, int& h) {
    SDL_Renderer* r = win ? SDL_GetRenderer(win) : nullptr;
    return r && SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0;
}

// A mouse position, in window coordinates, in the picture's pixels the game lays out in.
Vec2 mousePixels(Uint32 windowID, int x, int y) {
    SDL_Window* win = SDL_GetWindowFromID(windowID);
    int w = 0, h = 0, pw = 0, ph = 0;
    if (win) SDL_GetWindowSize(win, &w, &h);
    if (w <= 0 || h <= 0 || !pictureSize(win, pw, ph))
        return {static_cast<float>(x), static_cast<float>(y)};
    return {static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(w),
            static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(h)};
}

Vec2 fingerPixels(const SDL_TouchFingerEvent& f) {
    // Touch positions are normalised to the window the finger is on.
    int w = 0, h = 0;
    SDL_Window* win = SDL_GetWindowFromID(f.windowID);
    if (win && !pictureSize(win, w, h)) SDL_GetWindowSize(win, &w, &h);
    return {f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
}
} // namespace

EventPump::Action EventPump::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_QUIT:
        return Action::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        background_ = true;
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive on their own; SDL's mouse copies of them are ignored.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.press(mousePixels(e.button.windowID, e.button.x, e.button.y));
        else
            input.release(mousePixels(e.button.windowID, e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.move(mousePixels(e.motion.windowID, e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        input.scroll({e.wheel.preciseX, e.wheel.preciseY});
        break;
    case SDL_FINGERDOWN:
        if (fingerDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        input.press(fingerPixels(e.tfinger));
        break;
    case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_) input.move(fingerPixels(e.tfinger));
        break;
    case SDL_FINGERUP:
        if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
        fingerDown_ = false;
        input.release(fingerPixels(e.tfinger));
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
            e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
            input.back();
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) return Action::ToggleFullscreen;
        break;
    default:
        break;
    }
    return Action::None;
}

} // namespace eng::sdl
