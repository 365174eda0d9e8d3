/*
 * Turns SDL events into game input: pointer, wheel and hold calls go straight to Input, while
 * quitting and the fullscreen switch are returned to the caller as an Action. Mouse and finger
 * positions are first converted to the pixels of the drawn picture. Between events the pump
 * remembers whether the app is in the background, focused or minimized, which finger is being
 * followed, and which buttons each gamepad holds down. That memory lets it drop repeated or
 * unmatched presses and release what a gamepad still held when it is unplugged.
 */
#include "engine/sdl/events.h"
#include "engine/input/input.h"
#include <algorithm>

namespace eng::sdl {

namespace {
// The size of the picture drawn in a window, in its pixels. It is larger than the window's
// own size where the window is scaled (a browser at its device pixel ratio, a HiDPI screen).
bool pictureSize(SDL_Window* win, int& w, int& h) {
    SDL_Renderer* r = win ? SDL_GetRenderer(win) : nullptr;
    // On false, w and h may be unset or zero, so the caller needs a fallback.
    return r && SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0;
}

// A mouse position, in window coordinates, in the picture's pixels the game lays out in.
Vec2 mousePixels(Uint32 windowID, int x, int y) {
    SDL_Window* win = SDL_GetWindowFromID(windowID);
    int w = 0, h = 0, pw = 0, ph = 0;
    if (win) SDL_GetWindowSize(win, &w, &h);
    // A window size of zero must stop here, before the divisions below; the position is then
    // passed on unscaled.
    if (w <= 0 || h <= 0 || !pictureSize(win, pw, ph))
        return {static_cast<float>(x), static_cast<float>(y)};
    // With a window 800 wide and a picture 1600 wide, x = 100 becomes 100 * 1600 / 800 = 200.
    return {static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(w),
            static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(h)};
}

Vec2 fingerPixels(const SDL_TouchFingerEvent& f) {
    // Touch positions are normalised to the window the finger is on.
    int w = 0, h = 0;
    SDL_Window* win = SDL_GetWindowFromID(f.windowID);
    // Without a renderer the window's own size stands in: f.x = 0.5 in a window 800 wide gives
    // 400.
    if (win && !pictureSize(win, w, h)) SDL_GetWindowSize(win, &w, &h);
    return {f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
}
// Return and keypad Enter both count, and both are reported as kEnter; space has a source of its
// own.
bool holdKey(SDL_Keycode sym) {
    return sym == SDLK_SPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
}
} // namespace

// Must run while SDL is still up: Run declares its pump after its SDL session, so the pump is
// destroyed first.
EventPump::~EventPump() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

// Finds the entry for an instance id, or adds one with no controller yet. Use the reference at
// once, before another pad is added or removed.
EventPump::Pad& EventPump::pad(SDL_JoystickID id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    pads_.push_back({id, nullptr, {}});
    return pads_.back();
}

void EventPump::padButton(const SDL_ControllerButtonEvent& b, bool down, Input& input) {
    // Going back happens on the button's release, as it does for Escape.
    if (b.button == SDL_CONTROLLER_BUTTON_B || b.button == SDL_CONTROLLER_BUTTON_BACK) {
        if (!down) input.back();
        return;
    }
    PadButton button;
    switch (b.button) {
    case SDL_CONTROLLER_BUTTON_A:
        button = PadButton::A;
        break;
    case SDL_CONTROLLER_BUTTON_X:
        button = PadButton::X;
        break;
    case SDL_CONTROLLER_BUTTON_Y:
        button = PadButton::Y;
        break;
    default:
        // Other buttons leave before pad() is called, so they add no entry.
        return;
    }
    Pad& p = pad(b.which);
    int source = Input::padSource(static_cast<int>(p.id), button);
    // The held list pairs each press with one release: a second down, or an up with no down before
    // it, changes nothing.
    auto it = std::find(p.held.begin(), p.held.end(), source);
    if (down && it == p.held.end()) {
        p.held.push_back(source);
        input.holdPress(source);
    } else if (!down && it != p.held.end()) {
        p.held.erase(it);
        input.holdRelease(source);
    }
}

void EventPump::padRemoved(SDL_JoystickID id, Input& input) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    // No button-up can be counted on from a pad that is gone, so its holds end here, while the
    // entry that lists them still exists.
    for (int source : it->held)
        input.holdRelease(source);
    if (it->controller) SDL_GameControllerClose(it->controller);
    pads_.erase(it);
}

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
        // One finger at a time acts as the pointer. Others are ignored until it lifts, and one
        // already down by then does not take over.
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
    case SDL_CONTROLLERDEVICEADDED:
        // `which` is the device index here; the pad is known by its instance id from now on.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            Pad& p = pad(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
            // SDL counts opens of the same device, so a repeated arrival gives back its extra open
            // and the entry keeps just one to close.
            if (p.controller)
                SDL_GameControllerClose(c);
            else
                p.controller = c;
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        padRemoved(e.cdevice.which, input);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN, input);
        break;
    case SDL_KEYUP:
        if (holdKey(e.key.keysym.sym))
            input.holdRelease(e.key.keysym.sym == SDLK_SPACE ? Input::kSpace : Input::kEnter);
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
            e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
            input.back();
        break;
    case SDL_KEYDOWN:
        // Key repeat is filtered out here and below, so holding F11 switches once and a held key
        // gives one press.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) return Action::ToggleFullscreen;
        if (holdKey(e.key.keysym.sym) && !e.key.repeat)
            input.holdPress(e.key.keysym.sym == SDLK_SPACE ? Input::kSpace : Input::kEnter);
        break;
    default:
        break;
    }
    return Action::None;
}

} // namespace eng::sdl
