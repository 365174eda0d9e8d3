/*
 * Plays clips through an open mixer device and asks SDL_mixer itself what is sounding or paused.
 * Each test gets its own device from SetUp and is skipped if none opens.
 */
#include "engine/assets/assets.h"
#include "engine/sdl/mixer_device.h"
#include "fixture.h"
#include <gtest/gtest.h>

using eng::AudioClip;
using eng::sdl::MixerDevice;

namespace {
struct MixerTest : ::testing::Test {
    fe::AssetDir assets;
    std::unique_ptr<MixerDevice> device;
    AudioClip music, effect;

    void SetUp() override {
        // With no subsystem named here, bringing audio up is left to MixerDevice::open.
        SDL_Init(0);
        assets.clip("music", 1);
        assets.clip("ping", 1);
        music.file = assets.file("Sound/music.wav");
        effect.file = assets.file("Sound/ping.wav");
        std::string why;
        device = MixerDevice::open(why);
        if (!device) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy): " << why;
    }
    void TearDown() override {
        // The device has to go first, while the SDL audio it plays through is still up.
        device.reset();
        SDL_Quit();
    }
};
} // namespace

TEST_F(MixerTest, MusicLoopsAndEffectsOverlap) {
    device->playMusic(music, true);
    EXPECT_TRUE(Mix_PlayingMusic());
    device->playEffect(effect, 1);
    device->playEffect(effect, 0.5f);
    // Channel -1 asks for a count over all channels, and music is not in it. The 2 shows that the
    // second effect did not cut off the first.
    EXPECT_EQ(Mix_Playing(-1), 2);
    device->stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MixerTest, BackgroundPausesAndResumesWhereItWas) {
    device->playMusic(music, true);
    device->playEffect(effect, 1);
    device->pauseAll();
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_EQ(Mix_Paused(-1), 1);
    device->playEffect(effect, 1); // nothing new starts in the background
    // SDL_mixer counts a paused channel as playing, so this 1 is the first effect; a newly started
    // one would make it 2.
    EXPECT_EQ(Mix_Playing(-1), 1);
    device->resumeAll();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_EQ(Mix_Paused(-1), 0);

    // Music the game paused stays paused when the app comes back.
    device->pauseMusic();
    device->pauseAll();
    device->resumeAll();
    EXPECT_TRUE(Mix_PausedMusic());
    device->resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());
}

TEST_F(MixerTest, MissingFilesAreSilent) {
    AudioClip gone;
    gone.file = assets.file("Sound/none.wav");
    device->playMusic(gone, true);
    device->playEffect(gone, 1);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 0);
}
