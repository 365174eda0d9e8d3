/*
 * Checks how AudioManager turns a level name into a music state, fades from one track to the next,
 * takes its volumes from the preferences and plays effects. The fixture writes stub sound files
 * into temporary assets; start() then builds a world on them and fetches the manager, so a test
 * has to call start() before it uses music or audio(). Tests that follow a fade advance the world
 * one fixed step at a time and compare the track, the volume and the manager's fade fields.
 */
#include "engine/audio/audio.h"
#include "engine/io/preferences.h"
#include "game/text_audio/audio_manager.h"
#include "shell_assets_test.h"
#include <gtest/gtest.h>
#include <set>

using game::AudioManager;

namespace {

struct AudioTest : ::testing::Test {
    // Declared before h, so it is destroyed after it: the world goes before the assets it was
    // configured with.
    shelltest::TempAssets assets;
    std::unique_ptr<eng::Harness> h;
    // Null until start() runs, and fetched again for each new world.
    AudioManager* music = nullptr;

    AudioTest() {
        assets.music();
        for (int i = 1; i <= 4; ++i)
            assets.write("Sound/Effect/click" + std::to_string(i) + ".wav", "RIFF");
        assets.write("Sound/Effect/explode.wav", "RIFF");
    }
    // Prefs are set up before the manager is made: it reads them when created.
    void start(const std::function<void(eng::Preferences&)>& prefs = {}) {
        h.reset(); // worlds nest: the old one goes before the next is made
        h = std::make_unique<eng::Harness>(assets.config());
        if (prefs) prefs(h->world().prefs());
        music = AudioManager::_instance();
    }
    eng::Audio& audio() { return h->world().audio(); }
    // Gives an empty string when no clip is set, so a comparison fails instead of dereferencing
    // null.
    std::string track() { return audio().musicClip() ? audio().musicClip()->path : ""; }
    // One frame of exactly one fixed step.
    void fixedStep() { h->step(1, 0.02f); }
};

// The first number is the state unless the name is one of the word levels: Level_3_2 gives 3, but
// Level_2_4 gives kWordLevelState. The second number may be absent, as in Level_1. A negative or
// non-numeric chapter, or another prefix, gives kSilentState.
TEST_F(AudioTest, MusicStateOfEachLevelName) {
    struct Case {
        const char* name;
        int32_t state;
    };
    const Case table[] = {
        {"Start_0", AudioManager::kMenuState},
        {"Start", AudioManager::kMenuState},
        {"Level_0_1", 0},
        {"Level_0_3", AudioManager::kWordLevelState},
        {"Level_2_4", AudioManager::kWordLevelState},
        {"Level_5_4", AudioManager::kWordLevelState},
        {"Level_3_2", 3},
        {"Level_8_3", 8},
        {"Level_9_1", 9},
        {"Level_11_1", 11},
        {"Other_1_1", AudioManager::kSilentState},
        {"", AudioManager::kSilentState},
        {"Level_x_y", AudioManager::kSilentState},
        {"Level", AudioManager::kSilentState},
        {"Level_1", 1},
        {"Level_-2_1", AudioManager::kSilentState},
    };
    for (const Case& c : table)
        EXPECT_EQ(AudioManager::StateOf(c.name), c.state) << c.name;
}

TEST_F(AudioTest, FirstMenuMusicStartsAtOnceWithoutAFade) {
    start();
    EXPECT_EQ(music->state, AudioManager::kSilentState);
    music->PlayMusic(0.7f, "Start_0");
    EXPECT_FALSE(music->fading);
    EXPECT_TRUE(audio().musicPlaying());
    EXPECT_EQ(track(), "Sound/BGM/main");
}

// A fade of 0.7 s at 0.02 s a step takes 35 steps, each lowering the volume by 0.5 / 35, about
// 0.0143. The old track stays on through step 35, where the volume reaches about 0.
TEST_F(AudioTest, TrackChangeFadesOutOverThirtyFiveFixedSteps) {
    start();
    music->PlayMusic(0.7f, "Start_0");
    music->PlayMusic(0.7f, "Level_2_1");
    EXPECT_TRUE(music->fading);
    EXPECT_FLOAT_EQ(music->volSave, 0.5f);
    EXPECT_FLOAT_EQ(music->fadeStep, 0.5f / 35);
    for (int step = 1; step <= 35; ++step) {
        fixedStep();
        EXPECT_EQ(track(), "Sound/BGM/main") << step;
        EXPECT_NEAR(audio().musicVolume(), 0.5f - step * 0.5f / 35, 1e-5f) << step;
    }
    // The 36th step makes the switch: it starts the new track and brings back the volume kept in
    // volSave.
    fixedStep();
    EXPECT_FALSE(music->fading);
    EXPECT_EQ(track(), "Sound/BGM/chapter-2");
    EXPECT_TRUE(audio().musicPlaying());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.5f);

    music->PlayMusic(0.7f, "Level_2_2"); // same chapter: untouched
    EXPECT_FALSE(music->fading);
    EXPECT_EQ(track(), "Sound/BGM/chapter-2");
}

TEST_F(AudioTest, TheEndlessSkyHasItsOwnTrackFromTheMenuAndStraightAway) {
    start();
    music->PlayMusic(0.7f, "Level_9_1"); // started with --level: nothing playing yet
    EXPECT_EQ(track(), "Sound/BGM/chapter-9");
    EXPECT_TRUE(audio().musicPlaying());
    music->PlayMusic(0.7f, "Start_0");
    // Counting from 0 gives 36 steps: 35 to fade out and one to switch.
    for (int step = 0; step <= 35; ++step)
        fixedStep();
    EXPECT_EQ(track(), "Sound/BGM/main");
    music->PlayMusic(0.7f, "Level_9_1"); // from the menu: the menu theme fades into it
    for (int step = 0; step <= 35; ++step)
        fixedStep();
    EXPECT_EQ(track(), "Sound/BGM/chapter-9");
    EXPECT_TRUE(audio().musicPlaying());
}

// After 10 steps the volume is 0.5 - 10 * 0.5 / 35, about 0.357. The second request spreads what
// is left over 35 new steps, about 0.0102 each, and replaces the waiting track. volSave has to
// stay 0.5; taking the half-faded volume instead would leave the next track too quiet.
TEST_F(AudioTest, SecondRequestDuringAFadeKeepsTheFadeAndPlaysTheLastTrack) {
    start();
    music->PlayMusic(0.7f, "Start_0");
    music->PlayMusic(0.7f, "Level_1_1");
    for (int i = 0; i < 10; ++i)
        fixedStep();
    float reached = audio().musicVolume();
    music->PlayMusic(0.7f, "Level_0_3");
    EXPECT_FLOAT_EQ(music->volSave, 0.5f);
    EXPECT_FLOAT_EQ(music->fadeStep, reached / 35);
    for (int i = 0; i < 36; ++i)
        fixedStep();
    EXPECT_EQ(track(), "Sound/BGM/B");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.5f);
}

TEST_F(AudioTest, FadeHaltsWhileTimeStandsStill) {
    start();
    music->PlayMusic(0.7f, "Start_0");
    music->PlayMusic(0.7f, "Level_1_1");
    h->world().time().timeScale = 0;
    // The 120 frames would be ample for the fade, but with a time scale of 0 the volume doesn't
    // move and the fade stays pending.
    h->step(120);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.5f);
    EXPECT_TRUE(music->fading);
}

TEST_F(AudioTest, ZeroFadeTimeSwitchesAtOnce) {
    start();
    music->PlayMusic(0.7f, "Start_0");
    music->PlayMusic(0, "Level_4_1");
    // No step is run here, so the switch has to happen inside PlayMusic itself.
    EXPECT_FALSE(music->fading);
    EXPECT_EQ(track(), "Sound/BGM/chapter-4");
}

TEST_F(AudioTest, NamesWithoutATrackEndInSilence) {
    for (const char* name : {"Menu_1", "Level_10_1", "Level_x_1"}) {
        // A fresh world for each name, so that silence left by the previous name can't make the
        // check pass.
        start();
        music->PlayMusic(0.7f, "Start_0");
        music->PlayMusic(0.7f, name);
        // Four more steps than the 36 a fade and its switch need.
        for (int i = 0; i < 40; ++i)
            fixedStep();
        EXPECT_FALSE(audio().musicPlaying()) << name;
        EXPECT_FALSE(music->fading) << name;
    }
}

// Stored volumes come back at start, mute flag or not; the mute flag alone decides muting.
TEST_F(AudioTest, VolumesFromTheStoreWhenPresent) {
    struct Case {
        const char* what;
        std::function<void(eng::Preferences&)> prefs;
        bool mute;
        float bgm, effect;
    };
    // When a volume is absent or not a number, the fallback depends on whether isMute is stored:
    // 0.5 without it, 0 with it, even if isMute is 0.
    const Case table[] = {
        {"fresh", {}, false, 0.5f, 0.5f},
        {"volumes only",
         [](eng::Preferences& p) {
             // Both values lie within 0 to 1 and come back unchanged.
             p.setFloat("bgmVolume", 0.2f);
             p.setFloat("effectVolume", 0.3f);
         },
         false, 0.2f, 0.3f},
        {"music volume only", [](eng::Preferences& p) { p.setFloat("bgmVolume", 0); }, false, 0,
         0.5f},
        {"volumes out of range, no mute flag",
         [](eng::Preferences& p) {
             // Numbers are clamped to the range 0 to 1, so -3 becomes 0. The text below is no
             // number and, with no mute flag stored, gives 0.5.
             p.setFloat("bgmVolume", -3);
             p.setString("effectVolume", "loud");
         },
         false, 0, 0.5f},
        {"muted",
         [](eng::Preferences& p) {
             p.setInt("isMute", 1);
             p.setFloat("bgmVolume", 0.2f);
             p.setFloat("effectVolume", 0.3f);
         },
         true, 0.2f, 0.3f},
        {"unmuted, no volumes", [](eng::Preferences& p) { p.setInt("isMute", 0); }, false, 0, 0},
        {"untrusted values",
         [](eng::Preferences& p) {
             // Text doesn't count as muted, yet the key is present, so the unreadable music volume
             // falls back to 0 rather than 0.5. The effect volume of 7 is clamped to 1.
             p.setString("isMute", "yes");
             p.setString("bgmVolume", "loud");
             p.setFloat("effectVolume", 7);
         },
         false, 0, 1},
    };
    for (const Case& c : table) {
        start(c.prefs);
        EXPECT_EQ(audio().musicMute(), c.mute) << c.what;
        EXPECT_EQ(audio().effectMute(), c.mute) << c.what;
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.bgm) << c.what;
        EXPECT_FLOAT_EQ(audio().effectVolume(), c.effect) << c.what;
    }
}

TEST_F(AudioTest, ClicksAreClickOneToFourAndOverlap) {
    start();
    std::set<std::string> seen;
    // Many calls, so that each of the four clips has ample chance to turn up; the set then drops
    // the repeats.
    for (int i = 0; i < 200; ++i)
        music->PlayClick();
    for (const auto& path : audio().effectsPlayed())
        seen.insert(path);
    EXPECT_EQ(seen, (std::set<std::string>{"Sound/Effect/click1", "Sound/Effect/click2",
                                           "Sound/Effect/click3", "Sound/Effect/click4"}));
    music->PlayEffect("explode");
    music->PlayEffect("explode");
    music->PlayEffect("noSuchClip");
    // The unknown clip adds no entry, so the last two are still the two explosions, and the second
    // did not replace the first.
    const auto& played = audio().effectsPlayed();
    EXPECT_EQ(played[played.size() - 1], "Sound/Effect/explode");
    EXPECT_EQ(played[played.size() - 2], "Sound/Effect/explode");
}

TEST_F(AudioTest, OneInstanceWithItsTwoChannels) {
    start();
    EXPECT_EQ(AudioManager::_instance(), music);
    EXPECT_EQ(music->object().name, "AudioManager");
    EXPECT_TRUE(music->m_Bg);
    EXPECT_TRUE(music->m_effect);
    EXPECT_FALSE(audio().musicPlaying()); // the music channel never starts by itself
    // Asserted rather than expected, so the test stops here before indexing a list that is too
    // short. Clips 8 and 9 sit at the index of their chapter number.
    ASSERT_EQ(music->audioClips.size(), 10u);
    EXPECT_EQ(music->audioClips[8]->path, "Sound/BGM/chapter-8");
    EXPECT_EQ(music->audioClips[9]->path, "Sound/BGM/chapter-9");
}

} // namespace
