#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/world/instance.h"
#include "game/text_audio/audio_channel.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The game's music and sound effects. Music follows the level shown (menu track, one track a
// chapter, one for the word levels); a change of track fades the old one out on the fixed
// steps first. One for the whole run, on an object that survives scene changes.
class AudioManager : public eng::Behaviour, public eng::Instance<AudioManager, eng::Reach::Run> {
  public:
    static void describe(eng::TypeBuilder<AudioManager>& t);
    static constexpr int kChapterTracks = 10; // chapters 0 to 8 and the endless sky (9)
    // Music states besides the chapter numbers 0..8.
    static constexpr int32_t kWordLevelState = -3;
    static constexpr int32_t kMenuState = -2;
    static constexpr int32_t kSilentState = -1;

    std::shared_ptr<eng::AudioClip> mainClip;
    std::shared_ptr<eng::AudioClip> b_clip;
    std::vector<std::shared_ptr<eng::AudioClip>> audioClips; // by chapter
    eng::Ref<MusicChannel> m_Bg;
    eng::Ref<EffectChannel> m_effect;
    std::string ResourcesDirBGM = "Sound/BGM";
    std::string ResourcesDirEffect = "Sound/Effect";
    float initEffectVolume = 0.5f;
    float initBgmVolume = 0.5f;
    bool fading = false;
    float volSave = 1.0f;
    float fadeStep = 0.05f;
    int32_t state = kSilentState;

    // Switches to the track of `levelName`, fading the current one out over `fadeTime`.
    void PlayMusic(float fadeTime, const std::string& levelName);
    void PlayEffect(const std::string& audioName);
    // Every button press: "click" followed by a random 1 to 4.
    void PlayClick();
    void PlayBGM();
    void PlayMusicByFade();
    void InitVolume();
    void PreLoadAudios();

    // The music state a level name selects.
    static int32_t StateOf(const std::string& levelName);

    void onCreated() override;
    void fixedTick() override;

  private:
    std::shared_ptr<eng::AudioClip> clipOf(int32_t s) const;
};

} // namespace game
