/*
 * Checks the audio state, which remembers music, volumes and mutes and passes them on to a
 * replaceable output device. A recording device turns each call into a line of text, so tests
 * compare the exact calls and their order. The state lives in the audio object and not in the
 * device, so a new device is first told the volumes and then the current music. Questions such as
 * whether music is playing are answered by that state.
 */
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
// Keeps every call the audio state makes, as text.
struct RecordingDevice : AudioDevice {
    // The list belongs to the test and not to the device, so it can still be read after the device
    // has been replaced.
    std::vector<std::string>* calls;
    explicit RecordingDevice(std::vector<std::string>* c) : calls(c) {}
    void note(std::string s) { calls->push_back(std::move(s)); }
    // Volumes are written as whole hundredths. Adding a half before the cut to int keeps 0.3 from
    // turning into 29 when the float product falls just short of 30.
    static std::string num(float v) { return std::to_string(int(v * 100 + 0.5f)); }
    void playMusic(const AudioClip& c, bool loop) override {
        note("music " + c.path + (loop ? " loop" : ""));
    }
    void stopMusic() override { note("stop"); }
    void pauseMusic() override { note("pause"); }
    void resumeMusic() override { note("resume"); }
    void setMusicVolume(float v) override { note("music volume " + num(v)); }
    void playEffect(const AudioClip& c, float v) override {
        note("effect " + c.path + " " + num(v));
    }
    void setEffectVolume(float v) override { note("effect volume " + num(v)); }
    void pauseAll() override { note("pause all"); }
    void resumeAll() override { note("resume all"); }
};

std::shared_ptr<AudioClip> clip(const std::string& path) {
    auto c = std::make_shared<AudioClip>();
    c->path = path;
    return c;
}

struct AudioState : ::testing::Test {
    std::vector<std::string> calls;
    Audio audio;
    void SetUp() override {
        audio.setDevice(std::make_unique<RecordingDevice>(&calls));
        // Setting a device already sends it the volumes; they are dropped so that each test sees
        // only its own calls.
        calls.clear();
    }
};
} // namespace

TEST_F(AudioState, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio.musicPlaying());
    audio.resumeMusic(); // nothing paused: nothing to do
    // Requests that change nothing must not reach the device at all.
    audio.pauseMusic();  // nothing playing: nothing to do
    EXPECT_TRUE(calls.empty());

    auto bgm = clip("Audio/BGM/menu");
    audio.playMusic(bgm);
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_EQ(audio.musicClip(), bgm);
    audio.pauseMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_TRUE(audio.musicPaused());
    audio.resumeMusic();
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_FALSE(audio.musicPaused());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.musicClip(), bgm); // the clip stays chosen
    // Playing null acts as a stop. It reaches the device even though the music has already
    // stopped, which is why the list ends with two stops.
    audio.playMusic(nullptr);
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"music Audio/BGM/menu loop", "pause", "resume",
                                               "stop", "stop"}));
}

TEST_F(AudioState, MuteSilencesTheDeviceButKeepsTheVolume) {
    audio.setMusicVolume(0.4f);
    audio.setMusicMute(true);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
    EXPECT_TRUE(audio.musicMute());
    // The device gets another 0 here, and the 60 only arrives with the unmute.
    audio.setMusicVolume(0.6f); // changed while muted: remembered, still silent
    audio.setMusicMute(false);
    audio.setEffectVolume(2); // clamped to 0..1
    audio.setEffectVolume(-1);
    audio.setEffectVolume(0.5f);
    audio.setEffectMute(true);
    // A muted effect is still passed to the device, at volume 0. The null clip further down makes
    // no call.
    audio.playEffect(clip("Audio/Effect/eat"));
    audio.setEffectMute(false);
    audio.playEffect(clip("Audio/Effect/eat"));
    audio.playEffect(nullptr);
    EXPECT_FLOAT_EQ(audio.effectVolume(), 0.5f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "music volume 40", "music volume 0", "music volume 0", "music volume 60",
                  "effect volume 100", "effect volume 0", "effect volume 50", "effect volume 0",
                  "effect Audio/Effect/eat 0", "effect volume 50", "effect Audio/Effect/eat 50"}));
}

TEST_F(AudioState, ANewDeviceTakesOverTheState) {
    audio.setMusicVolume(0.3f);
    audio.setEffectMute(true);
    audio.playMusic(clip("Audio/BGM/level"));
    std::vector<std::string> second;
    audio.setDevice(std::make_unique<RecordingDevice>(&second));
    // The mute reaches the new device as effect volume 0, and the volumes come before the music so
    // that it does not start at the wrong loudness.
    EXPECT_EQ(second, (std::vector<std::string>{"music volume 30", "effect volume 0",
                                                "music Audio/BGM/level loop"}));
    audio.setDevice(nullptr); // back to silence, state kept
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
}

TEST_F(AudioState, MusicPausedBeforeTheDeviceCameResumesOnIt) {
    audio.playMusic(clip("Audio/BGM/level"));
    audio.pauseMusic();
    std::vector<std::string> second;
    audio.setDevice(std::make_unique<RecordingDevice>(&second));
    // The new device was given the music and then a pause at once, so it has something to resume
    // here and does not have to start the clip again.
    audio.resumeMusic();
    EXPECT_EQ(second, (std::vector<std::string>{"music volume 100", "effect volume 100",
                                                "music Audio/BGM/level loop", "pause", "resume"}));
}

TEST_F(AudioState, TheEffectLogKeepsTheLast200) {
    for (int i = 0; i < 250; ++i)
        audio.playEffect(clip("e" + std::to_string(i)));
    // Of 250 effects the oldest 50, e0 to e49, have been dropped from the front.
    ASSERT_EQ(audio.effectsPlayed().size(), 200u);
    EXPECT_EQ(audio.effectsPlayed().front(), "e50");
    EXPECT_EQ(audio.effectsPlayed().back(), "e249");
    // The limit applies to the log only: the device was asked to play all 250. The prefix "effect
    // e" matches the clip names but not the "effect volume" lines.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("effect e", 0) == 0; }),
              250);
}
