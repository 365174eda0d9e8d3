#pragma once
#include "engine/sdl/mixer_device.h"
#include <SDL.h>
#include <atomic>
#include <memory>
#include <string>

namespace eng::sdl {

// Opens the sound device on a thread of its own. Without a device SDL tries its audio back
// ends one after another before giving up, and the window should not wait for that; the game
// stays silent until the device is taken.
//
// Why this is safe: SDL and SDL_mixer are started and stopped from one thread at a time. The
// probe thread runs MixerDevice::open and nothing else; the owner starts it once SDL's video
// and events are up, makes no SDL_Init/SDL_Quit call of its own (nor sets a hint) until the
// probe is over, and touches the device (every Mix_ call) only after the wait in take() or in
// the destructor. SDL_GetError is kept per thread, so the reason is read where the probe
// failed. The thread is SDL's, so SDL frees what it kept for that thread when it ends.
class MixerOpener {
  public:
    MixerOpener();
    // Waits for the probe; a device nobody took is closed here, on the owner's thread.
    ~MixerOpener();
    MixerOpener(const MixerOpener&) = delete;
    MixerOpener& operator=(const MixerOpener&) = delete;

    // The probe is over: take() will not wait.
    bool ready() const { return done_.load(std::memory_order_acquire); }
    // Waits for the probe, then hands over its device, or null with the reason in `error`.
    // Once only.
    std::unique_ptr<MixerDevice> take(std::string& error);

  private:
    static int probe(void* self);
    void wait();

    std::unique_ptr<MixerDevice> device_;
    std::string error_;
    std::atomic<bool> done_ = false;
    SDL_Thread* thread_ = nullptr;
};

} // namespace eng::sdl
