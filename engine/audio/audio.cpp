/*
 * Keeps the wanted state of music and effects and passes each change on to an output device.
 * Because clip, volumes, mutes and the playing or paused state live here, setDevice() can bring a
 * new device up to date. There is a device at all times, a silent one if none is given, so calls
 * need no null check.
 */
#include "engine/audio/audio.h"
#include "engine/assets/assets.h"
#include <algorithm>

namespace eng {

Audio::Audio() : device_(std::make_unique<SilentDevice>()) {}
Audio::~Audio() = default;

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    // Volumes go first, so that music restarted below begins at the right level.
    device_ = device ? std::move(device) : std::make_unique<SilentDevice>();
    device_->setMusicVolume(musicMute_ ? 0 : musicVolume_);
    device_->setEffectVolume(effectMute_ ? 0 : effectVolume_);
    if (!music_ || !(musicPlaying_ || musicPaused_)) return;
    device_->playMusic(*music_, true);
    // Paused music is loaded too, so a later resume has something to resume.
    if (musicPaused_) device_->pauseMusic();
}

void Audio::playMusic(std::shared_ptr<AudioClip> clip) {
    music_ = std::move(clip);
    musicPaused_ = false;
    // A null clip counts as stopping.
    musicPlaying_ = static_cast<bool>(music_);
    if (music_)
        device_->playMusic(*music_, true);
    else
        device_->stopMusic();
}

void Audio::stopMusic() {
    // The clip is kept, but with both flags clear neither resumeMusic() nor a new device starts
    // it.
    musicPlaying_ = musicPaused_ = false;
    device_->stopMusic();
}

void Audio::pauseMusic() {
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    musicPaused_ = true;
    device_->pauseMusic();
}

void Audio::resumeMusic() {
    if (!musicPaused_) return;
    musicPaused_ = false;
    musicPlaying_ = true;
    device_->resumeMusic();
}

void Audio::setMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    // While muted the device stays at 0, and the stored volume returns on unmuting.
    device_->setMusicVolume(musicMute_ ? 0 : musicVolume_);
}

void Audio::setMusicMute(bool m) {
    musicMute_ = m;
    device_->setMusicVolume(musicMute_ ? 0 : musicVolume_);
}

void Audio::playEffect(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    // Recorded even when muted; past 200 entries the oldest is dropped.
    played_.push_back(clip->path);
    while (played_.size() > 200)
        played_.pop_front();
    device_->playEffect(*clip, effectMute_ ? 0 : effectVolume_);
}

void Audio::setEffectVolume(float v) {
    effectVolume_ = std::clamp(v, 0.0f, 1.0f);
    device_->setEffectVolume(effectMute_ ? 0 : effectVolume_);
}

void Audio::setEffectMute(bool m) {
    effectMute_ = m;
    device_->setEffectVolume(effectMute_ ? 0 : effectVolume_);
}

} // namespace eng
