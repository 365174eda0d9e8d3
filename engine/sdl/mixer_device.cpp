/*
 * Plays music and effects through the function table that MixerLibrary loads. open() starts SDL
 * audio, then the mixer, and undoes what it started if the device does not open. Two flags keep
 * the game's own pause apart from the background's: music may sound only while neither musicHeld_
 * nor backgrounded_ is set.
 */
#include "engine/sdl/mixer_device.h"
#include "engine/assets/assets.h"
#include <cmath>

namespace eng::sdl {

namespace {
constexpr int kChannels = 24;
// Audio hands the device volumes it has already clamped to 0..1.
int mixVolume(float v) {
    // Rounds to the nearest of the mixer's steps: 0.5 of 128 gives 64.
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(std::string& error) {
    const MixerLibrary* mix = MixerLibrary::load(error);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    mix->init(MIX_INIT_OGG);
    if (mix->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->allocateChannels(kChannels);
    return std::unique_ptr<MixerDevice>(new MixerDevice(*mix));
}

MixerDevice::~MixerDevice() {
    // Playback stops before its data is freed, and the data is freed before the mixer closes.
    mix_.haltChannel(-1);
    mix_.haltMusic();
    if (music_) mix_.freeMusic(music_);
    for (auto& [_, c] : chunks_)
        if (c) mix_.freeChunk(c);
    mix_.closeAudio();
    mix_.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerDevice::playMusic(const AudioClip& clip, bool loop) {
    mix_.haltMusic();
    if (music_) mix_.freeMusic(music_);
    music_ = mix_.loadMusic(clip.file.c_str());
    musicHeld_ = false;
    if (music_) mix_.playMusic(music_, loop ? -1 : 1);
    // Music started in the background waits, paused, for resumeAll().
    if (music_ && backgrounded_) mix_.pauseMusic();
}

void MixerDevice::stopMusic() {
    mix_.haltMusic();
    musicHeld_ = false;
}

void MixerDevice::pauseMusic() {
    musicHeld_ = true;
    mix_.pauseMusic();
}

void MixerDevice::resumeMusic() {
    musicHeld_ = false;
    if (!backgrounded_) mix_.resumeMusic();
}

void MixerDevice::setMusicVolume(float volume) {
    mix_.volumeMusic(mixVolume(volume));
}

Mix_Chunk* MixerDevice::chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = mix_.loadChunk(SDL_RWFromFile(clip.file.c_str(), "rb"), 1);
    // A failed load is stored as null too, so a bad file is tried only once.
    chunks_[clip.file] = c;
    return c;
}

void MixerDevice::playEffect(const AudioClip& clip, float volume) {
    // Effects asked for in the background are dropped, not queued.
    if (backgrounded_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    // With every channel busy this gives -1 and the effect is not heard.
    int channel = mix_.playChannel(-1, c, 0, -1);
    if (channel >= 0) mix_.volume(channel, mixVolume(volume));
}

// Channel -1 means all of them, so effects already playing change too.
void MixerDevice::setEffectVolume(float volume) {
    mix_.volume(-1, mixVolume(volume));
}

void MixerDevice::pauseAll() {
    backgrounded_ = true;
    mix_.pause(-1);
    mix_.pauseMusic();
}

void MixerDevice::resumeAll() {
    backgrounded_ = false;
    mix_.resume(-1);
    if (!musicHeld_) mix_.resumeMusic();
}

} // namespace eng::sdl
