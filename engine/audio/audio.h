#pragma once
#include <deque>
#include <memory>
#include <string>

namespace eng {

struct AudioClip;

// What actually makes sound. The desktop front end implements it over SDL_mixer; headless
// runs use the silent device, so the state below is the same either way.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void playMusic(const AudioClip& clip, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Volumes come clamped to 0..1, and already 0 when muted.
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(const AudioClip& clip, float volume) = 0;
    virtual void setEffectVolume(float volume) = 0;
    virtual void pauseAll() = 0; // the app went to the background
    virtual void resumeAll() = 0;
};

class SilentDevice : public AudioDevice {
  public:
    void playMusic(const AudioClip&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(const AudioClip&, float) override {}
    void setEffectVolume(float) override {}
    void pauseAll() override {}
    void resumeAll() override {}
};

// The looping music channel and the effect channel of overlapping one-shot clips.
class Audio {
  public:
    Audio();
    ~Audio();
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    // Music: one clip, looped, played from the start.
    void playMusic(std::shared_ptr<AudioClip> clip);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool musicPlaying() const { return musicPlaying_; }
    bool musicPaused() const { return musicPaused_; }
    const std::shared_ptr<AudioClip>& musicClip() const { return music_; }
    float musicVolume() const { return musicVolume_; }
    void setMusicVolume(float v);
    bool musicMute() const { return musicMute_; }
    void setMusicMute(bool m);

    // Effects overlap; each play starts its clip from the beginning.
    void playEffect(std::shared_ptr<AudioClip> clip);
    float effectVolume() const { return effectVolume_; }
    void setEffectVolume(float v);
    bool effectMute() const { return effectMute_; }
    void setEffectMute(bool m);
    // Paths of the effects played, oldest first, the last 200.
    const std::deque<std::string>& effectsPlayed() const { return played_; }

  private:
    std::unique_ptr<AudioDevice> device_;
    std::shared_ptr<AudioClip> music_;
    bool musicPlaying_ = false, musicPaused_ = false, musicMute_ = false, effectMute_ = false;
    float musicVolume_ = 1, effectVolume_ = 1;
    std::deque<std::string> played_;
};

} // namespace eng
