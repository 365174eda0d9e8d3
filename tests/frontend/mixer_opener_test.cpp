/*
 * Follows a sound device from the opener that makes it to its release. take() gives back a device,
 * or null with a reason in its string, and the tests carry that result on into eng::Audio, through
 * a reset, or into a forced failure. The fixture starts SDL with video and events only, so an
 * audio subsystem seen by SDL_WasInit was brought up afterwards.
 */
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/sdl/mixer_opener.h"
#include "fixture.h"
#include <gtest/gtest.h>

using eng::AudioClip;
using eng::sdl::MixerOpener;

namespace {
// SDL up as the driver has it when it starts the opener.
struct MixerOpenerTest : ::testing::Test {
    fe::AssetDir assets;
    std::shared_ptr<AudioClip> music = std::make_shared<AudioClip>();
    std::shared_ptr<AudioClip> effect = std::make_shared<AudioClip>();

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        assets.clip("music", 1);
        assets.clip("ping", 1);
        music->file = assets.file("Sound/music.wav");
        effect->file = assets.file("Sound/ping.wav");
    }
    void TearDown() override { SDL_Quit(); }
};
} // namespace

TEST_F(MixerOpenerTest, MusicAskedForBeforeTheDeviceCamePlaysOnIt) {
    eng::Audio audio;
    MixerOpener opener;
    audio.playMusic(music);
    audio.playEffect(effect); // nothing to hear it yet: dropped, not played late
    std::string why;
    std::unique_ptr<eng::sdl::MixerDevice> device = opener.take(why);
    if (!device) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy): " << why;
    EXPECT_TRUE(opener.ready());
    audio.setDevice(std::move(device));
    // Playback was requested while audio had no device, so this holds only if setDevice starts the
    // remembered clip.
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.playEffect(effect);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.setDevice(nullptr);
}

TEST_F(MixerOpenerTest, EndingWhileTheProbeIsOutClosesTheDevice) {
    { MixerOpener untaken; }
    // The scope above destroyed an opener without calling take, and its destructor must leave the
    // audio subsystem down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Closed cleanly: the device opens again.
    MixerOpener again;
    std::string why;
    std::unique_ptr<eng::sdl::MixerDevice> device = again.take(why);
    if (!device) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy): " << why;
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    device.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(MixerOpenerTest, NoDeviceGivesTheReason) {
    // SDL picks its audio driver by this variable, so an unknown name fails even where sound
    // works.
    fe::EnvVar driver("SDL_AUDIODRIVER", "nothing");
    MixerOpener opener;
    std::string why;
    EXPECT_EQ(opener.take(why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}
