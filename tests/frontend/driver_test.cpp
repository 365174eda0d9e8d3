/*
 * Drives the whole program through its command line and checks scripted input, timing, seeds,
 * levels, pictures, dumps, logs and the refusal of bad arguments. The fixture's game builds a
 * small scene with a Probe in it, which copies the state of the world into the fixture's samples
 * on each frame. A test calls run(), then reads the samples, the result and the files written to a
 * temporary folder. Samples pile up across runs, so a test that runs twice and counts frames
 * clears them in between.
 */
#include "engine/assets/fields.h"
#include "engine/audio/audio.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "fixture.h"
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

using namespace eng;
using fe::AssetDir;
using fe::Picture;

namespace {
// What the world looked like in each frame it ran.
struct Sample {
    long frame;
    bool down, up, held, back;
    Vec2 position, wheel;
    float dt;
    double time;
    Vec2 screen;
};

struct Probe : Behaviour {
    // Not owned, and used without a check: it must be set before the first tick, and the vector
    // must outlive the world. scene() sets it as soon as the Probe is added.
    std::vector<Sample>* out = nullptr;
    void tick() override {
        const Input& in = world().input();
        // The frame counter already includes the running frame during a tick, so one is taken off
        // to make the first sample frame 0, as input scripts count.
        out->push_back({world().time().frameCount - 1, in.pointerDown(), in.pointerUp(),
                        in.pointerHeld(), in.backReleased(), in.pointerPosition(), in.wheelDelta(),
                        world().time().unscaledDeltaTime, world().time().time,
                        world().screenSize()});
    }
};
// The comma expression registers the type while globals are initialised, before a test can start,
// and yields true for the constant.
[[maybe_unused]] const bool kProbeKnown = (Registry::get().add<Probe>("DriverProbe"), true);

struct DriverTest : ::testing::Test {
    AssetDir assets;
    std::vector<Sample> samples;
    std::vector<std::string> started; // levels started
    // This and dataDir are copied out of the world by scene(), so a test can read them after the
    // run. The next run overwrites them.
    uint32_t firstRandom = 0;
    std::string dataDir;

    void SetUp() override {
        assets.sprite("red", 100, {255, 0, 0, 255});
        assets.clip("music", 0.5f);
    }
    // A camera looking at a red unit square, and the probe.
    App hooks() {
        App h;
        h.program = "gravity-diary";
        h.boot = [this](World& w) { scene(w); };
        AppFlag level;
        level.name = "--level";
        // An empty string accepts the name; other text is the error shown to the user.
        level.check = [](World&, const std::string& n) {
            return n == "Level_1_1" ? std::string() : "unknown level \"" + n + "\"";
        };
        // Takes the place of boot, so it has to build the scene itself. The recorded name shows
        // which way the run began.
        level.start = [this](World& w, const std::string& n) {
            started.push_back(n);
            scene(w);
            return true;
        };
        h.flags.push_back(level);
        return h;
    }
    void scene(World& w) {
        w.create("Cam")->add<Camera>()->backgroundColor = {0, 0, 1, 1};
        w.create("Red")->add<SpriteRenderer>()->sprite = w.assets().load<Sprite>("Sprites/red");
        w.create("Probe")->add<Probe>()->out = &samples;
        firstRandom = static_cast<uint32_t>(w.random().range(0, 1 << 30));
        dataDir = w.config().dataDir;
        w.prefs().setInt("runs", 1);
        w.log().line("booted 启动");
        w.audio().playMusic(w.assets().load<AudioClip>("Sound/music"));
    }
    // Adds a data folder inside the temporary one, which keeps runs away from the user's own
    // saves. Runs within a test share it. Tests that need other hooks, or no data folder, call
    // fe::run themselves.
    fe::RunResult run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", assets.file("data")});
        return fe::run(args, hooks(), assets);
    }
    nlohmann::json readJson(const std::string& file) {
        std::ifstream in(file);
        // With exceptions turned off, a missing or broken file gives a discarded value, and the
        // test's comparison fails instead.
        return nlohmann::json::parse(in, nullptr, false);
    }
};
} // namespace

TEST_F(DriverTest, ScriptedInputReachesThePointerOnItsFrames) {
    assets.text("in.txt", "# frame 0 is the first frame run\n"
                          "1 down 100 50\n"
                          "3 move 120 60\n"
                          "4 up 130 70\n"
                          "6 back\n"
                          "6 wheel 0 2\n");
    auto r = run({"--headless", "--frames", "8", "--input", assets.file("in.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(samples.size(), 8u);
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(samples[i].frame, static_cast<long>(i));
    EXPECT_FALSE(samples[0].held);
    EXPECT_TRUE(samples[1].down);
    EXPECT_EQ(samples[1].position, (Vec2{100, 50}));
    EXPECT_TRUE(samples[2].held);
    // The press is reported in one frame only, while held stays true from frame 1 until the
    // release in frame 4.
    EXPECT_FALSE(samples[2].down);
    EXPECT_EQ(samples[3].position, (Vec2{120, 60}));
    EXPECT_TRUE(samples[4].up);
    // In the frame of the release, up is already true and held already false.
    EXPECT_FALSE(samples[4].held);
    EXPECT_EQ(samples[4].position, (Vec2{130, 70}));
    EXPECT_FALSE(samples[5].back);
    EXPECT_TRUE(samples[6].back);
    EXPECT_EQ(samples[6].wheel, (Vec2{0, 2}));
    EXPECT_FALSE(samples[7].back);
}

TEST_F(DriverTest, FramesAndFrameTime) {
    ASSERT_EQ(run({"--headless", "--frames", "5", "--dt", "0.05"}).status, 0);
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_FLOAT_EQ(samples[0].dt, 0.05f);
    // Time is advanced before the tick, so the fifth sample reads 5 * 0.05 = 0.25 and not 0.2.
    EXPECT_NEAR(samples.back().time, 0.25, 1e-6);

    // Headless without --dt: a 60th of a second a frame.
    samples.clear();
    ASSERT_EQ(run({"--headless", "--frames", "2"}).status, 0);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_FLOAT_EQ(samples[1].dt, 1.0f / 60);

    samples.clear();
    // With no frames to run, the world is still made and dumped, but no tick happens.
    ASSERT_EQ(run({"--headless", "--frames", "0", "--dump", assets.file("d.json")}).status, 0);
    EXPECT_TRUE(samples.empty());
    EXPECT_EQ(readJson(assets.file("d.json"))["frame"], 0);
}

TEST_F(DriverTest, SeedMakesRunsRepeat) {
    ASSERT_EQ(run({"--headless", "--frames", "1", "--seed", "7"}).status, 0);
    // Copied because the next run overwrites firstRandom.
    uint32_t a = firstRandom;
    ASSERT_EQ(run({"--headless", "--frames", "1", "--seed", "7"}).status, 0);
    EXPECT_EQ(firstRandom, a);
    ASSERT_EQ(run({"--headless", "--frames", "1", "--seed", "8"}).status, 0);
    EXPECT_NE(firstRandom, a);
}

TEST_F(DriverTest, LevelStartsStraightInThatLevel) {
    bool booted = false;
    App h = hooks();
    // Replaces the fixture's boot, so that a call to it would show in the flag.
    h.boot = [&](World&) { booted = true; };
    auto r = fe::run({"--headless", "--frames", "1", "--level", "Level_1_1"}, h, assets);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(booted);
    EXPECT_EQ(started, (std::vector<std::string>{"Level_1_1"}));
}

TEST_F(DriverTest, HeadlessScreenshotShowsTheSprites) {
    std::string png = assets.file("shot.png");
    auto r = run({"--headless", "--frames", "3", "--window", "320x180", "--screenshot", png});
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p = Picture::load(png);
    ASSERT_EQ(p.w, 320);
    ASSERT_EQ(p.h, 180);
    EXPECT_GT(p.distinctColours(), 1);
    // Ortho size 5: 18 pixels a unit, so the unit square covers the centre ±9 pixels.
    EXPECT_EQ(p.pixel(160, 90), 0xffff0000u);
    // 12 pixels from the centre is past the square's 9, so the camera's blue shows. Pixels read as
    // alpha, red, green, blue.
    EXPECT_EQ(p.pixel(160 + 12, 90), 0xff0000ffu);
    EXPECT_EQ(p.pixel(5, 5), 0xff0000ffu);
    EXPECT_EQ(samples.back().screen, (Vec2{320, 180}));
}

TEST_F(DriverTest, WindowedRunDrawsAndPlaysSound) {
    // Under the dummy video and audio drivers a window and a sound device still open.
    std::string png = assets.file("win.png"), dump = assets.file("win.json");
    auto r = run({"--frames", "3", "--dt", "0.001", "--window", "200x100", "--screenshot", png,
                  "--dump", dump});
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p = Picture::load(png);
    ASSERT_EQ(p.w, 200);
    // At a height of 100 a unit is 10 pixels, so the square reaches 5 pixels from the centre and
    // covers this one.
    EXPECT_EQ(p.pixel(100, 50), 0xffff0000u);
    auto music = readJson(dump)["audio"]["music"];
    EXPECT_EQ(music["clip"], "Sound/music");
    EXPECT_EQ(music["playing"], true);
}

TEST_F(DriverTest, AWindowedRunWithoutASoundDeviceSaysWhyOnce) {
    // The device is looked for off the main thread; a run of no frames ends before the game
    // could take it, and still says why there was none.
    fe::EnvVar driver("SDL_AUDIODRIVER", "nothing");
    std::string log = assets.file("log.txt");
    auto r = run({"--frames", "0", "--window", "200x100", "--log", log});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(log);
    std::string text(std::istreambuf_iterator<char>(in), {});
    size_t at = text.find("no sound: ");
    ASSERT_NE(at, std::string::npos) << text;
    // Searching from one past the first hit finds only a second message.
    EXPECT_EQ(text.find("no sound: ", at + 1), std::string::npos) << text;
}

TEST_F(DriverTest, DumpLogAndDataDir) {
    std::string dump = assets.file("out/d.json"), log = assets.file("log.txt");
    // The folder must exist beforehand, as the program refuses an output whose folder is missing.
    std::filesystem::create_directories(assets.file("out"));
    auto r = run({"--headless", "--frames", "4", "--dump", dump, "--log", log});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dataDir, assets.file("data"));
    auto d = readJson(dump);
    // The dump gives the number of frames run, so it says 4 where the last sample is numbered 3.
    EXPECT_EQ(d["frame"], 4);
    EXPECT_EQ(d["prefs"]["runs"], 1);
    EXPECT_EQ(d["objects"].size(), 3u);
    // Objects are listed in the order scene() creates them: Cam, Red, Probe. Index 1 is therefore
    // the red square.
    EXPECT_EQ(d["objects"][1]["behaviours"]["SpriteRenderer"]["sprite"], "Sprites/red");
    std::ifstream in(log);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("booted 启动\n"), std::string::npos);
}

TEST_F(DriverTest, LogFileHoldsLinesWrittenWhileTheWorldWasMade) {
    // A corrupt preference file is moved aside with a log line as the world is made.
    assets.text("data/prefs.json", "{ not json");
    std::string log = assets.file("log.txt");
    ASSERT_EQ(run({"--headless", "--frames", "1", "--log", log}).status, 0);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_GE(lines.size(), 2u);
    // The warning comes before boot's line, so lines written before boot must reach the file as
    // well, and in order.
    EXPECT_NE(lines[0].find("prefs.json"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "booted 启动");
}

TEST_F(DriverTest, WithoutAHomeTheRunSaysOnceThatNothingIsSaved) {
    fe::EnvVar home("HOME", ""), xdg("XDG_DATA_HOME", "");
    std::string log = assets.file("log.txt");
    // Called without run(), which would add a --data-dir and so give the preferences a place.
    auto r = fe::run({"--headless", "--frames", "5", "--log", log}, hooks(), assets);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dataDir, "");
    std::ifstream in(log);
    int said = 0;
    for (std::string l; std::getline(in, l);)
        said += l.find("nothing is saved this run") != std::string::npos;
    // Five frames are run, so a message repeated on each frame would be counted here.
    EXPECT_EQ(said, 1);
}

TEST_F(DriverTest, BadInputEndsWithOneLineAndFailure) {
    assets.text("bad.txt", "0 down 1 2\n1 jump\n");
    struct Case {
        std::vector<std::string> args;
        const char* expect;
    };
    const Case cases[] = {
        {{"--nope"}, "--nope"},
        {{"--frames", "x"}, "--frames"},
        {{"--input", "/no/such/file"}, "cannot read the input file"},
        {{"--input", assets.file("bad.txt")}, "bad.txt:2: unknown event \"jump\""},
        {{"--level", "Level_9_9"}, "unknown level \"Level_9_9\""},
        {{"--screenshot", "/no/such/dir/s.png"}, "cannot write the screenshot"},
        {{"--dump", "/no/such/dir/d.json"}, "cannot write the dump"},
        {{"--log", "/no/such/dir/l.txt"}, "cannot write the log file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "1"};
        // The case's arguments come last, so the bad --frames value follows a good one and must
        // still be refused.
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = run(args);
        EXPECT_NE(r.status, 0) << c.expect;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
        // Exactly one newline means that the message is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(DriverTest, AnOutputThatIsNotARegularFileIsRefusedBeforeTheRunAndNothingWaits) {
    std::string fifo = assets.file("fifo");
    // Opening a fifo for writing normally blocks until something reads from it, so a program that
    // simply opened its output would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(assets.file("folder"));
    for (const char* flag : {"--log", "--dump", "--screenshot"})
        for (const std::string& file : {fifo, std::string("/dev/null"), assets.file("folder")}) {
            samples.clear();
            // Run on another thread so that a hang can be noticed after ten seconds. The lambda
            // borrows the loop's variables, so the run must end before they go out of scope.
            auto done = std::async(std::launch::async, [&] {
                return run({"--headless", "--frames", "3", flag, file});
            });
            if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                // Recording the failure is not enough: the future waits for its thread when
                // destroyed, so a blocked run would hang the test program unless it is released.
                ADD_FAILURE() << flag << " waited on " << file;
                // A reader lets the open go on; it is drained until the run ends.
                int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
                char sink[4096];
                // The reading end does not block, so the inner loop stops once the fifo is empty
                // and the run is checked again every 10 milliseconds.
                while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
                    while (::read(fd, sink, sizeof sink) > 0) {
                    }
                ::close(fd);
            }
            // Waits for the thread to finish, so samples is no longer being written when it is
            // read below.
            fe::RunResult r = done.get();
            EXPECT_NE(r.status, 0) << flag << " " << file;
            EXPECT_NE(r.err.find("\"" + file + "\": it is not a regular file"), std::string::npos)
                << r.err;
            EXPECT_TRUE(samples.empty()) << flag << " " << file << ": the run went ahead";
        }
}

TEST_F(DriverTest, AnOutputInAFolderThatDoesNotExistIsRefusedBeforeTheRun) {
    for (const char* flag : {"--log", "--dump", "--screenshot"}) {
        samples.clear();
        auto r = run({"--headless", "--frames", "3", flag, assets.file("none/out")});
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find("there is no folder " + assets.file("none")), std::string::npos)
            << r.err;
        // No samples means that the refusal came before the first frame, not after the work was
        // done.
        EXPECT_TRUE(samples.empty()) << flag;
    }
}

TEST_F(DriverTest, AGameWithoutLevelsKnowsNone) {
    auto r = fe::run({"--headless", "--level", "Level_0_1"}, App{}, assets);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("--level"), std::string::npos) << r.err; // a flag it never heard of
}

namespace {
// Asks for the program to end in its fourth frame, after writing a preference.
struct Quitter : Behaviour {
    void tick() override {
        // The first three ticks do nothing; the fourth sees a count of 4 and asks to quit.
        if (world().time().frameCount < 4) return;
        world().prefs().setString("left", "cleanly");
        world().requestQuit();
    }
};
} // namespace

TEST_F(DriverTest, AQuitRequestEndsTheRunAfterItsFrameWithPreferencesOnDisk) {
    // The type must be known before boot adds it to an object.
    Registry::get().add<Quitter>("DriverTestQuitter");
    App h = hooks();
    h.boot = [this](World& w) {
        scene(w);
        w.create("Quitter")->add<Quitter>();
    };
    // The frame limit is far out of reach, so only the quit request can explain a run of four
    // frames.
    std::vector<std::string> args = {"--headless", "--frames", "100000", "--data-dir",
                                     assets.file("data")};
    auto r = fe::run(args, h, assets);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(samples.size(), 4u);
    // A new Preferences object on the same folder has only the disk to read from, which shows that
    // the value was saved before the run returned.
    Preferences stored(assets.file("data"), nullptr);
    EXPECT_EQ(stored.getString("left"), "cleanly");
}
