#include "engine/sdl/mixer_device.h"
#include "engine/assets/assets.h"
#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
constexpr int kChannels = 24;
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerDevice>(new MixerDevice());
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [_, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerDevice::playMusic(const AudioClip& clip, bool loop) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(clip.file.c_str());
    musicHeld_ = false;
    if (music_) Mix_PlayMusic(music_, loop ? -1 : 1);
    if (music_ && backgrounded_) Mix_PauseMusic();
}

void MixerDevice::stopMusic() {
    Mix_HaltMusic();
    musicHeld_ = false;
}

void MixerDevice::pauseMusic() {
    musicHeld_ = true;
    Mix_PauseMusic();
}

void MixerDevice::resumeMusic() {
    musicHeld_ = false;
    if (!backgrounded_) Mix_ResumeMusic();
}

void MixerDevice::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

Mix_Chunk* MixerDevice::chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip.file.c_str());
    chunks_[clip.file] = c;
    return c;
}

void MixerDevice::playEffect(const AudioClip& clip, float volume) {
    if (backgrounded_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

void MixerDevice::setEffectVolume(float volume) {
    Mix_Volume(-1, mixVolume(volume));
}

void MixerDevice::pauseAll() {
    backgrounded_ = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerDevice::resumeAll() {
    backgrounded_ = false;
    Mix_Resume(-1);
    if (!musicHeld_) Mix_ResumeMusic();
}

} // namespace eng::sdl
