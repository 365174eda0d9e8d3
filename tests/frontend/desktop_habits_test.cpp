/*
 * Runs the whole program with command line arguments and checks what it leaves behind: exit
 * status, messages, log, preferences and window size. The fixture supplies a small game whose boot
 * writes one preference and one log line, and the tests look for these traces in the folders that
 * the flags or environment variables select.
 */
#include "engine/io/folder_lock.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "fixture.h"
#include <fstream>
#include <gtest/gtest.h>

using namespace eng;
using fe::AssetDir;

namespace {
std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so a missing log fails the comparison
    // instead of throwing.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct DesktopHabits : ::testing::Test {
    AssetDir assets;
    App app() {
        App a;
        a.program = "gravity-diary";
        a.version = "1.2.3";
        a.dataFolder = "gravity-diary";
        a.boot = [](World& w) {
            w.create("Cam")->add<Camera>()->backgroundColor = {0, 0, 1, 1};
            w.prefs().setInt("runs", 1);
            w.log().line("booted");
        };
        return a;
    }
    fe::RunResult run(const std::vector<std::string>& args) { return fe::run(args, app(), assets); }
};
} // namespace

TEST_F(DesktopHabits, VersionNamesTheProgramAndItsVersion) {
    testing::internal::CaptureStdout();
    auto r = run({"--version"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "gravity-diary 1.2.3\n");
    EXPECT_EQ(r.status, 0);
}

TEST_F(DesktopHabits, ASecondCopyOnTheSameSavesIsTurnedAwayAndTouchesNothing) {
    std::string data = assets.file("data");
    // The lock lives until the end of the test, so it stands for the first copy during both runs
    // below.
    FolderLock first(data);
    ASSERT_EQ(first.state(), FolderLock::State::Held);
    auto r = run({"--headless", "--frames", "2", "--data-dir", data});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "gravity-diary: another copy is already running with its saves in " + data +
                         "; close it first, or give this one its own --data-dir\n");
    EXPECT_FALSE(std::filesystem::exists(assets.file("data/prefs.json")));
    // The lock covers one folder only: with saves elsewhere a second copy may run.
    EXPECT_EQ(run({"--headless", "--frames", "2", "--data-dir", assets.file("other")}).status, 0);
}

TEST_F(DesktopHabits, TheLogIsKeptInTheStateFolder) {
    fe::EnvVar state("XDG_STATE_HOME", assets.file("state"));
    fe::EnvVar data("XDG_DATA_HOME", assets.file("data"));
    ASSERT_EQ(run({"--headless", "--frames", "2"}).status, 0);
    // The second run must add to the log, not replace it, hence two lines below.
    ASSERT_EQ(run({"--headless", "--frames", "2"}).status, 0);
    EXPECT_EQ(slurp(assets.file("state/gravity-diary/gravity-diary.log")), "booted\nbooted\n");
    EXPECT_TRUE(std::filesystem::exists(assets.file("data/gravity-diary/prefs.json")));
    // --data-dir keeps everything in its folder.
    ASSERT_EQ(run({"--headless", "--frames", "2", "--data-dir", assets.file("one")}).status, 0);
    EXPECT_EQ(slurp(assets.file("one/gravity-diary.log")), "booted\n");
}

TEST_F(DesktopHabits, AHomeThatCannotBeWrittenToCostsOnlyTheSaving) {
    // A regular file stands where a parent folder of HOME would be, so no folder can be made
    // there, whatever the user's rights.
    assets.text("file", "");
    fe::EnvVar home("HOME", assets.file("file/home"));
    // An empty variable counts as unset, which is why the log path expected below falls back to
    // .local/state under HOME.
    fe::EnvVar state("XDG_STATE_HOME", "");
    fe::EnvVar data("XDG_DATA_HOME", "");
    testing::internal::CaptureStderr();
    auto r = run({"--headless", "--frames", "2"});
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(said.find("no log file: cannot write " + assets.file("file/home") +
                        "/.local/state/gravity-diary/gravity-diary.log"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("preferences not saved: "), std::string::npos) << said;
}

TEST_F(DesktopHabits, AWindowedRunOpensAsTheLastOneClosed) {
    // Under the dummy video driver a window still opens, and its size shows in the screenshot.
    std::string data = assets.file("data"), png = assets.file("shot.png");
    ASSERT_EQ(run({"--frames", "2", "--window", "300x200", "--data-dir", data}).status, 0);
    EXPECT_NE(slurp(data + "/window.json").find("\"width\": 300"), std::string::npos);
    // No --window this time, so the 300x200 in the picture can only come from what the first run
    // stored.
    ASSERT_EQ(run({"--frames", "2", "--data-dir", data, "--screenshot", png}).status, 0);
    fe::Picture p = fe::Picture::load(png);
    EXPECT_EQ(p.w, 300);
    EXPECT_EQ(p.h, 200);
    EXPECT_NE(slurp(data + "/gravity-diary.log").find("window 300x200 at "), std::string::npos);
}
