#pragma once
#include <SDL.h>

namespace eng {
class Input;
}

namespace eng::sdl {

// Turns SDL events into the core's input: the left mouse button or the first finger is the
// primary pointer, the wheel scrolls, Escape and the phone's back key are the back key.
// It also keeps track of whether the app may run (focused and in the foreground).
class EventPump {
  public:
    enum class Action { None, Quit, ToggleFullscreen };
    Action handle(const SDL_Event& e, Input& input);
    // False while the window has lost focus, is minimised or the app is in the background.
    bool running() const { return focused_ && !minimized_ && !background_; }

  private:
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool focused_ = true, minimized_ = false, background_ = false;
};

} // namespace eng::sdl
