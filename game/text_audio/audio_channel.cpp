/*
 * Both channels forward to the world's audio output; the music clip is the only thing stored here.
 * Volume, mute and playback therefore belong to the world, and two channels of the same kind in
 * one world would share them. Music and effects have separate volume and mute settings.
 */
#include "game/text_audio/audio_channel.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio.h"
#include "engine/world/world.h"

namespace game {

void MusicChannel::describe(eng::TypeBuilder<MusicChannel>& t) {
    t.field("clip", &MusicChannel::clip);
}

void MusicChannel::play() {
    // The clip is handed over only here, so assigning the field does not by itself change what is
    // playing.
    world().audio().playMusic(clip);
}
void MusicChannel::stop() {
    world().audio().stopMusic();
}
void MusicChannel::pause() {
    world().audio().pauseMusic();
}
void MusicChannel::unPause() {
    world().audio().resumeMusic();
}
bool MusicChannel::isPlaying() const {
    return world().audio().musicPlaying();
}
float MusicChannel::volume() const {
    return world().audio().musicVolume();
}
void MusicChannel::setVolume(float v) {
    world().audio().setMusicVolume(v);
}
bool MusicChannel::mute() const {
    return world().audio().musicMute();
}
void MusicChannel::setMute(bool m) {
    world().audio().setMusicMute(m);
}

void EffectChannel::playOneShot(std::shared_ptr<eng::AudioClip> clip) {
    world().audio().playEffect(std::move(clip));
}
float EffectChannel::volume() const {
    return world().audio().effectVolume();
}
void EffectChannel::setVolume(float v) {
    world().audio().setEffectVolume(v);
}
bool EffectChannel::mute() const {
    return world().audio().effectMute();
}
void EffectChannel::setMute(bool m) {
    world().audio().setEffectMute(m);
}

} // namespace game
