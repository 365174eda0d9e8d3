/*
 * Feeds hand-made SDL events to an EventPump and checks what the game then reads from Input. A
 * test passes events to handle, calls beginFrame to start the frame in which they show, and then
 * queries the pointer, back key or wheel. Mouse, finger, keys and gamepad buttons all drive one
 * pointer, so much of the checking is about who holds it and whose release ends the hold. Requests
 * for the application, such as quitting or toggling fullscreen, come back as handle's return
 * value, and running() tells whether the loop should go on.
 */
#include "engine/input/input.h"
#include "engine/sdl/events.h"
#include <gtest/gtest.h>

using eng::Input;
using eng::Vec2;
using eng::sdl::EventPump;

namespace {
// `which` is the mouse's id. SDL_TOUCH_MOUSEID there marks an event that SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Keycode and scancode are set separately, since a key can arrive with an unknown keycode and be
// recognisable only by its scancode.
SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    return e;
}
} // namespace

TEST(Events, LeftMouseIsThePrimaryPointer) {
    EventPump pump;
    Input in;
    pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), (Vec2{10, 20}));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 40;
    pump.handle(move, in);
    // Neither this press at (1, 1) nor the touch copy at (2, 2) may move the pointer, which must
    // stay at (30, 40) with the left button held.
    pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), in);
    // SDL's mouse copy of a touch is not a second pointer.
    pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 2, 2, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerUp());
    EXPECT_EQ(in.pointerPosition(), (Vec2{30, 40}));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is filled in and the whole-number one stays 0, so a delta of -1.5
    // shows which of them is read.
    wheel.wheel.preciseY = -1.5f;
    pump.handle(wheel, in);
    pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 31, 41), in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerUp());
    EXPECT_EQ(in.wheelDelta(), (Vec2{0, -1.5f}));
}

// Finger 7 lands first and owns the pointer until it lifts. Finger 8 comes and goes within the
// same frame and must change nothing.
TEST(Events, OnlyTheFirstFingerCounts) {
    EventPump pump;
    Input in;
    pump.handle(finger(SDL_FINGERDOWN, 7), in);
    pump.handle(finger(SDL_FINGERDOWN, 8), in);
    pump.handle(finger(SDL_FINGERUP, 8), in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld()); // the second finger's lift is not the pointer's
    pump.handle(finger(SDL_FINGERUP, 7), in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerUp());
}

TEST(Events, EscapeAndThePhonesBackKeyAreTheBackKey) {
    for (SDL_Event e : {key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_AC_BACK),
                        key(SDL_KEYUP, SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK)}) {
        // A new pump and Input for each event, so one key's release cannot pass for the next
        // one's.
        EventPump pump;
        Input in;
        pump.handle(e, in);
        in.beginFrame();
        EXPECT_TRUE(in.backReleased());
    }
    EventPump pump;
    Input in;
    pump.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), in); // released, not pressed, counts
    in.beginFrame();
    EXPECT_FALSE(in.backReleased());
    EXPECT_EQ(pump.handle(key(SDL_KEYDOWN, SDLK_F11), in), EventPump::Action::ToggleFullscreen);
}

SDL_Event padButton(Uint32 type, SDL_JoystickID pad, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

// The pointer goes down with the first key and up with the last: Space presses, Enter joins, Space
// leaves, and only Enter's release ends the hold.
TEST(Events, SpaceAndEnterHoldLikeThePointerAndIgnoreKeyRepeat) {
    EventPump pump;
    Input in;
    pump.handle(key(SDL_KEYDOWN, SDLK_SPACE), in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    SDL_Event repeat = key(SDL_KEYDOWN, SDLK_SPACE);
    // SDL sets this on the key-down events it sends while a key stays pressed. A repeat must not
    // start a new press.
    repeat.key.repeat = 1;
    pump.handle(repeat, in);
    pump.handle(key(SDL_KEYDOWN, SDLK_RETURN), in);
    in.beginFrame();
    EXPECT_FALSE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());
    pump.handle(key(SDL_KEYUP, SDLK_SPACE), in);
    in.beginFrame();
    EXPECT_FALSE(in.pointerUp()); // Enter still holds
    // The mouse pressed and let go meanwhile does not end the keys' hold.
    pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), in);
    // Press and release fall in the same frame, while Enter is still down.
    pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 5, 5), in);
    in.beginFrame();
    EXPECT_FALSE(in.pointerUp());
    EXPECT_TRUE(in.pointerHeld());
    pump.handle(key(SDL_KEYUP, SDLK_RETURN), in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerUp());
    EXPECT_FALSE(in.pointerHeld());
}

// Pads are told apart by id: A on pad 3 and X on pad 4 hold the pointer together, so it is let go
// only when both are gone.
TEST(Events, AGamepadHoldsGoesBackAndAnUnplugEndsItsHold) {
    EventPump pump;
    Input in;
    pump.handle(padButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A), in);
    pump.handle(padButton(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_X), in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    pump.handle(padButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_B), in);
    in.beginFrame();
    EXPECT_FALSE(in.backReleased()); // B acts when released
    pump.handle(padButton(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_B), in);
    in.beginFrame();
    EXPECT_TRUE(in.backReleased());
    EXPECT_TRUE(in.pointerHeld());

    // No button release is sent for either pad, so the removal itself has to drop what that pad
    // was holding.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    pump.handle(removed, in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld()); // the other pad still holds
    removed.cdevice.which = 4;
    pump.handle(removed, in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerUp());
    EXPECT_FALSE(in.pointerHeld());
    // A release that comes after the unplug is nothing.
    pump.handle(padButton(SDL_CONTROLLERBUTTONUP, 4, SDL_CONTROLLER_BUTTON_X), in);
    in.beginFrame();
    EXPECT_FALSE(in.pointerUp());

    // Pad 5 has sent nothing before, so the release alone is enough to count as going back.
    pump.handle(padButton(SDL_CONTROLLERBUTTONUP, 5, SDL_CONTROLLER_BUTTON_BACK), in);
    in.beginFrame();
    EXPECT_TRUE(in.backReleased());
    // A pad that cannot be opened (none here) is skipped.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // For an added device SDL puts a device index here, not the instance id that the removal and
    // button events carry. The step passes if handle simply returns.
    added.cdevice.which = 9;
    pump.handle(added, in);
}

// Each cause of stopping is paired with the event that undoes it: focus lost and gained, minimised
// and restored, background and foreground.
TEST(Events, FocusAndBackgroundStopTheLoop) {
    EventPump pump;
    Input in;
    EXPECT_TRUE(pump.running());
    pump.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), in);
    EXPECT_FALSE(pump.running());
    pump.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), in);
    EXPECT_TRUE(pump.running());
    pump.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), in);
    EXPECT_FALSE(pump.running());
    // The window is restored first, so that going to the background is the one reason left to
    // stop.
    pump.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), in);
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    pump.handle(bg, in);
    EXPECT_FALSE(pump.running());
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    pump.handle(bg, in);
    EXPECT_TRUE(pump.running());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(pump.handle(quit, in), EventPump::Action::Quit);
}
