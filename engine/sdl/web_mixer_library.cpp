#include "engine/sdl/mixer_library.h"

namespace eng::sdl {

// In the browser SDL_mixer is linked in: there is nothing to load.
const MixerLibrary* MixerLibrary::load(std::string&) {
    static const MixerLibrary api{
        Mix_Init,        Mix_Quit,        Mix_OpenAudio,  Mix_CloseAudio, Mix_AllocateChannels,
        Mix_LoadMUS,     Mix_FreeMusic,   Mix_PlayMusic,  Mix_HaltMusic,  Mix_PauseMusic,
        Mix_ResumeMusic, Mix_VolumeMusic, Mix_LoadWAV_RW, Mix_FreeChunk,  Mix_PlayChannelTimed,
        Mix_HaltChannel, Mix_Volume,      Mix_Pause,      Mix_Resume,
    };
    return &api;
}

} // namespace eng::sdl
