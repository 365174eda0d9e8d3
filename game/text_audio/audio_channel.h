#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include <memory>

namespace game {

// The music channel: plays one clip, looped, on the world's music output. It never starts by
// itself.
class MusicChannel : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<MusicChannel>& t);
    std::shared_ptr<eng::AudioClip> clip;

    void play(); // the clip from its beginning
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    float volume() const;
    void setVolume(float v);
    bool mute() const;
    void setMute(bool m);
};

// The effect channel: one-shot clips that overlap each other.
class EffectChannel : public eng::Behaviour {
  public:
    void playOneShot(std::shared_ptr<eng::AudioClip> clip);
    float volume() const;
    void setVolume(float v);
    bool mute() const;
    void setMute(bool m);
};

} // namespace game
