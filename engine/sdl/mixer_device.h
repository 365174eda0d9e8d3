#pragma once
#include "engine/audio/audio.h"
#include "engine/sdl/mixer_library.h"
#include <SDL.h>
#include <map>
#include <memory>
#include <string>

namespace eng::sdl {

// Sound through SDL_mixer: music streams from its file and loops; effects are decoded once
// and each play takes a free channel, so they overlap.
class MixerDevice : public AudioDevice {
  public:
    // Loads SDL_mixer and opens the audio device; null (with the reason in `error`) when
    // either is missing.
    static std::unique_ptr<MixerDevice> open(std::string& error);
    ~MixerDevice() override;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    void playMusic(const AudioClip& clip, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const AudioClip& clip, float volume) override;
    void setEffectVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;

  private:
    explicit MixerDevice(const MixerLibrary& mix) : mix_(mix) {}
    Mix_Chunk* chunk(const AudioClip& clip);

    const MixerLibrary& mix_;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    bool musicHeld_ = false; // music was paused by the game, not by the background
    bool backgrounded_ = false;
};

} // namespace eng::sdl
