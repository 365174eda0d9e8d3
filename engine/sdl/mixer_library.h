#pragma once
#include <SDL_mixer.h>
#include <string>

namespace eng::sdl {

// SDL_mixer, loaded the first time a sound device opens rather than when the game starts:
// with its decoders it brings in a dozen more libraries, which cost a third of a headless
// start that never plays a sound.
struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadMUS) loadMusic;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PauseMusic) pauseMusic;
    decltype(&Mix_ResumeMusic) resumeMusic;
    decltype(&Mix_VolumeMusic) volumeMusic;
    decltype(&Mix_LoadWAV_RW) loadChunk;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;

    // The library, loaded once for the process and kept; null, with the reason in `error`,
    // when it or one of its functions is missing.
    static const MixerLibrary* load(std::string& error);
};

} // namespace eng::sdl
