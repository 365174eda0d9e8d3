#pragma once
#include <SDL.h>
#include <vector>

namespace eng {
class Input;
}

namespace eng::sdl {

// Turns SDL events into the core's input: the left mouse button or the first finger is the
// primary pointer, the wheel scrolls, Escape and the phone's back key are the back key.
// Space and Enter hold like the pointer; so do a gamepad's A, X and Y, while its B and Back
// buttons are the back key. Gamepads plugged in while the game runs are opened; one pulled out
// ends the holds of its buttons.
// It also keeps track of whether the app may run (focused and in the foreground).
class EventPump {
  public:
    enum class Action { None, Quit, ToggleFullscreen };
    EventPump() = default;
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    Action handle(const SDL_Event& e, Input& input);
    // False while the window has lost focus, is minimised or the app is in the background.
    bool running() const { return focused_ && !minimized_ && !background_; }

  private:
    void padButton(const SDL_ControllerButtonEvent& b, bool down, Input& input);
    void padRemoved(SDL_JoystickID pad, Input& input);
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller; // none when it could not be opened
        std::vector<int> held;          // hold sources of its buttons now down
    };
    Pad& pad(SDL_JoystickID id);
    std::vector<Pad> pads_;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool focused_ = true, minimized_ = false, background_ = false;
};

} // namespace eng::sdl
