/*
 * Chooses the music for a level name, changes tracks with an optional fade, and plays one-shot
 * effects. A level name becomes a state number, the state picks a clip, and the clip goes to the
 * music channel. During a fade the fixed ticks lower that channel's volume until it is silent,
 * then the next track starts. onCreated has to run first, because it adds both channels and loads
 * the tracks.
 */
#include "game/text_audio/audio_manager.h"
#include "engine/assets/fields.h"
#include "engine/io/preferences.h"
#include "engine/world/world.h"
#include "game/shell/level_name.h"
#include <algorithm>
#include <cmath>

namespace game {

void AudioManager::describe(eng::TypeBuilder<AudioManager>& t) {
    t.field("ResourcesDirBGM", &AudioManager::ResourcesDirBGM)
        .field("ResourcesDirEffect", &AudioManager::ResourcesDirEffect)
        .field("initEffectVolume", &AudioManager::initEffectVolume)
        .field("initBgmVolume", &AudioManager::initBgmVolume)
        .field("fading", &AudioManager::fading)
        .field("volSave", &AudioManager::volSave)
        .field("fadeStep", &AudioManager::fadeStep)
        .field("state", &AudioManager::state)
        .method("PlayBGM", &AudioManager::PlayBGM)
        .method("PlayMusicByFade", &AudioManager::PlayMusicByFade)
        .method("PlayClick", &AudioManager::PlayClick)
        .method("InitVolume", &AudioManager::InitVolume)
        .method("PreLoadAudios", &AudioManager::PreLoadAudios);
}

namespace {
// The fade's volume steps leave float dust above zero; below this the track counts as silent,
// so a fade takes fadeTime × 50 steps as meant and not one more.
constexpr float kSilent = 1e-5f;

// A stored volume, or `fallback` where there is none that reads as a number.
float storedVolume(const eng::Preferences& prefs, const std::string& key, float fallback) {
    float v = prefs.getFloat(key, fallback);
    // NaN would pass through std::clamp unchanged, so finiteness is tested first; infinity also
    // gives the fallback, not full volume. A stored 1.7 becomes 1 and -0.2 becomes 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback;
}
} // namespace

void AudioManager::onCreated() {
    claimInstance();
    // Both channels must exist before InitVolume, which uses them without a null check.
    m_Bg = object().add<MusicChannel>();
    m_effect = object().add<EffectChannel>();
    PreLoadAudios();
    InitVolume();
}

void AudioManager::PreLoadAudios() {
    std::string prefix = ResourcesDirBGM + "/";
    auto& assets = world().assets();
    mainClip = assets.load<eng::AudioClip>(prefix + "main");
    b_clip = assets.load<eng::AudioClip>(prefix + "B");
    // The list gets its full size first, so that an index is the chapter number.
    audioClips.assign(kChapterTracks, nullptr);
    for (int i = 0; i < kChapterTracks; ++i)
        audioClips[static_cast<size_t>(i)] =
            assets.load<eng::AudioClip>(prefix + "chapter-" + std::to_string(i));
}

void AudioManager::InitVolume() {
    const eng::Preferences& prefs = world().prefs();
    // The presence of the flag also selects the fallback: beside a stored flag a missing volume
    // reads as 0, without one it takes the init value.
    if (prefs.hasKey("isMute")) {
        bool mute = prefs.getInt("isMute") != 0;
        m_Bg->setMute(mute);
        m_effect->setMute(mute);
        m_Bg->setVolume(storedVolume(prefs, "bgmVolume", 0));
        m_effect->setVolume(storedVolume(prefs, "effectVolume", 0));
    } else {
        // The volumes the player set in the settings stay, mute flag or not.
        m_Bg->setMute(false);
        m_effect->setMute(false);
        m_Bg->setVolume(storedVolume(prefs, "bgmVolume", initBgmVolume));
        m_effect->setVolume(storedVolume(prefs, "effectVolume", initEffectVolume));
    }
}

int32_t AudioManager::StateOf(const std::string& levelName) {
    auto parts = SplitName(levelName);
    if (parts[0] == "Start") return kMenuState;
    if (parts[0] != "Level") return kSilentState;
    // The word level tests come before the chapter is read, or these levels would get their
    // chapter's track. Parts "Level", "0", "3" give -3, as does a third part of "4" in any
    // chapter; "Level", "2", "1" gives 2.
    if (parts.size() > 2 && parts[1] == "0" && parts[2] == "3") return kWordLevelState;
    if (parts.size() > 2 && parts[2] == "4") return kWordLevelState;
    // A chapter that does not read as a number has no track.
    auto chapter = parts.size() > 1 ? ParseNumber(parts[1]) : std::nullopt;
    return chapter ? *chapter : kSilentState;
}

void AudioManager::PlayMusic(float fadeTime, const std::string& levelName) {
    int32_t next = StateOf(levelName);
    // States are compared, not names, so moving between two levels with the same state lets the
    // track play on without a restart.
    if (next == state) return;
    state = next;
    // The negated comparison also catches a NaN fade time, and it keeps zero out of the division
    // below.
    if (!(fadeTime > 0) || !m_Bg || !m_Bg->isPlaying()) {
        PlayBGM();
        return;
    }
    PlayMusicByFade();
    // The step counts on 50 fixed ticks a second: volume 0.5 over 2 seconds gives 0.5 / 100 =
    // 0.005 a tick. During a running fade it is worked out again from the volume that is left.
    fadeStep = m_Bg->volume() / (fadeTime * 50);
}

void AudioManager::PlayMusicByFade() {
    // A second request during a fade must not save the half-faded volume, or the next track would
    // play at that lower level.
    if (fading) return;
    fading = true;
    volSave = m_Bg->volume();
}

void AudioManager::fixedTick() {
    if (!fading || !m_Bg) return;
    float volume = m_Bg->volume();
    if (volume > kSilent) {
        m_Bg->setVolume(volume - fadeStep);
        return;
    }
    // PlayBGM reads state only at this point, so if the level changed again during the fade, the
    // latest choice is the one that plays.
    m_Bg->setVolume(volSave);
    fading = false;
    // The old track needs its own stop, because PlayBGM returns without touching the channel when
    // the new state has no clip.
    m_Bg->stop();
    PlayBGM();
}

std::shared_ptr<eng::AudioClip> AudioManager::clipOf(int32_t s) const {
    if (s == kWordLevelState) return b_clip;
    if (s == kMenuState) return mainClip;
    // Chapters past the last track (10 and 11 are in the level list) stay silent.
    if (s >= 0 && static_cast<size_t>(s) < audioClips.size())
        return audioClips[static_cast<size_t>(s)];
    return nullptr;
}

void AudioManager::PlayBGM() {
    auto clip = clipOf(state);
    if (!clip || !m_Bg) return;
    m_Bg->clip = clip;
    m_Bg->play();
}

void AudioManager::PlayEffect(const std::string& audioName) {
    auto clip = world().assets().load<eng::AudioClip>(ResourcesDirEffect + "/" + audioName);
    if (clip && m_effect) m_effect->playOneShot(clip);
}

void AudioManager::PlayClick() {
    PlayEffect("click" + std::to_string(world().random().range(1, 5)));
}

} // namespace game
