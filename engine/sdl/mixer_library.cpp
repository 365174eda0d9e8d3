/*
 * Opens the SDL_mixer shared library at run time and fills a table of function pointers from it.
 * The first load() runs loadOnce() and keeps its result, table or failure, so later calls get the
 * same answer without another try.
 */
#include "engine/sdl/mixer_library.h"
#include <SDL.h>
#include <type_traits>

namespace eng::sdl {

namespace {
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerLibrary api{};
    std::string error;
};

Loaded loadOnce() {
    Loaded l;
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        l.error = SDL_GetError();
        return l;
    }
    // The pointer type is taken from the field passed in, so the compiler cannot notice a name
    // paired with the wrong field.
    auto find = [&](const char* name, auto& out) {
        out = reinterpret_cast<std::remove_reference_t<decltype(out)>>(
            SDL_LoadFunction(library, name));
        // Only the first missing name is kept; a non-empty error is what makes load() refuse the
        // table.
        if (!out && l.error.empty()) l.error = std::string(name) + " is missing from " + kLibrary;
    };
    MixerLibrary& m = l.api;
    find("Mix_Init", m.init);
    find("Mix_Quit", m.quit);
    find("Mix_OpenAudio", m.openAudio);
    find("Mix_CloseAudio", m.closeAudio);
    find("Mix_AllocateChannels", m.allocateChannels);
    find("Mix_LoadMUS", m.loadMusic);
    find("Mix_FreeMusic", m.freeMusic);
    find("Mix_PlayMusic", m.playMusic);
    find("Mix_HaltMusic", m.haltMusic);
    find("Mix_PauseMusic", m.pauseMusic);
    find("Mix_ResumeMusic", m.resumeMusic);
    find("Mix_VolumeMusic", m.volumeMusic);
    find("Mix_LoadWAV_RW", m.loadChunk);
    find("Mix_FreeChunk", m.freeChunk);
    find("Mix_PlayChannelTimed", m.playChannel);
    find("Mix_HaltChannel", m.haltChannel);
    find("Mix_Volume", m.volume);
    find("Mix_Pause", m.pause);
    find("Mix_Resume", m.resume);
    return l; // the library stays loaded for the life of the process
}
} // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    // A local static is initialised once even if threads race here; the others wait for it.
    static const Loaded loaded = loadOnce(); // the device opens on a thread of its own
    if (loaded.error.empty()) return &loaded.api;
    error = loaded.error;
    return nullptr;
}

} // namespace eng::sdl
