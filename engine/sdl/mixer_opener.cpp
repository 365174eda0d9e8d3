#include "engine/sdl/mixer_opener.h"

namespace eng::sdl {

MixerOpener::MixerOpener() {
    thread_ = SDL_CreateThread(probe, "sound probe", this);
    // No thread to spare: the probe runs here, as it did before it had one.
    if (!thread_) probe(this);
}

MixerOpener::~MixerOpener() {
    wait();
}

int MixerOpener::probe(void* self) {
    auto* opener = static_cast<MixerOpener*>(self);
    opener->device_ = MixerDevice::open(opener->error_);
    opener->done_.store(true, std::memory_order_release);
    return 0;
}

void MixerOpener::wait() {
    if (thread_) SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

std::unique_ptr<MixerDevice> MixerOpener::take(std::string& error) {
    wait();
    error = error_;
    return std::move(device_);
}

} // namespace eng::sdl
