/*
 * Covers the saved window placement in three layers: text to state and back, fitting a stored
 * state to the screens at hand, and the file that keeps it between runs. The parsing and fitting
 * cases are tables of plain values, while the file cases use a TempDir and a log whose lines are
 * checked. A state that cannot be read comes back as an empty optional, with the reason in a
 * string or in the log.
 */
#include "engine/base/log.h"
#include "engine/io/window_state.h"
#include "io_temp_dir.h"
#include <gtest/gtest.h>

using namespace eng;

namespace eng {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// WindowState. Without it a failed comparison would not print readable sizes.
void PrintTo(const WindowState& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
    if (s.positioned) *os << " at " << s.x << "," << s.y;
    if (s.fullscreen) *os << ", fullscreen";
    if (s.maximized) *os << ", maximized";
}
} // namespace eng

namespace {
WindowState placed(int w, int h, int x, int y) {
    WindowState s;
    s.width = w;
    s.height = h;
    s.positioned = true;
    s.x = x;
    s.y = y;
    return s;
}

WindowState unplaced(int w, int h) {
    WindowState s;
    s.width = w;
    s.height = h;
    return s;
}

struct QuietLog : Log {
    QuietLog() { setEcho(false); }
};
} // namespace

TEST(WindowState, ReadsWhatItWrites) {
    WindowState full = placed(900, 500, -20, 40);
    full.fullscreen = true;
    WindowState max = unplaced(1280, 720);
    max.maximized = true;
    for (const WindowState& s : {placed(1000, 600, 300, 200), full, max}) {
        std::string why;
        auto back = parseWindowState(formatWindowState(s), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, s);
    }
}

TEST(WindowState, DamagedTextIsRefusedWithItsReason) {
    // Sizes of 15 and 16385 are refused. The two huge heights lie at the ends of the 64-bit ranges
    // and must be refused too, not narrowed to an int that might pass. A position needs both
    // coordinates, so x without y is an error.
    const std::pair<const char*, const char*> cases[] = {
        {"", "is not a JSON object"},
        {R"({"width": 900, "heig)", "is not a JSON object"},
        {"[900, 500]", "is not a JSON object"},
        {R"({"height": 500})", "has no \"width\""},
        {R"({"width": "900", "height": 500})", "holds a bad \"width\""},
        {R"({"width": 900.5, "height": 500})", "holds a bad \"width\""},
        {R"({"width": 15, "height": 500})", "holds a bad \"width\""},
        {R"({"width": 900, "height": 16385})", "holds a bad \"height\""},
        {R"({"width": 900, "height": 18446744073709551615})", "holds a bad \"height\""},
        {R"({"width": 900, "height": -9223372036854775808})", "holds a bad \"height\""},
        {R"({"width": 900, "height": 500, "x": 10})", "has no \"y\""},
        {R"({"width": 900, "height": 500, "x": 10, "y": 99999999})", "holds a bad \"y\""},
        {R"({"width": 900, "height": 500, "fullscreen": 1})", "holds a bad \"fullscreen\""},
        {R"({"width": 900, "height": 500, "maximized": "no"})", "holds a bad \"maximized\""},
    };
    for (auto [text, reason] : cases) {
        std::string why;
        EXPECT_FALSE(parseWindowState(text, why)) << text;
        // The reason is a clause without a subject, since the file's log message puts the path in
        // front of it.
        EXPECT_EQ(why, reason) << text;
    }
}

TEST(WindowState, UnknownMembersAndMissingFlagsAreFine) {
    std::string why;
    auto s = parseWindowState(R"({"width": 900, "height": 500, "display": 2})", why);
    ASSERT_TRUE(s) << why;
    EXPECT_EQ(*s, unplaced(900, 500));
}

TEST(WindowState, IsFittedToTheScreensThereAreNow) {
    // Side by side: the first covers x from 0 to 1920, the second from 1920 to 3200.
    const std::vector<ScreenArea> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowState stored;
        std::vector<ScreenArea> screens;
        WindowState want;
    };
    // The size is cut to the screen first, then the position is moved. Half off: 1200 + 1000
    // passes the right edge at 1920, so x becomes 920, while y stays because 400 + 600 is within
    // 1040. With x = 3300 no screen is touched, so the position is dropped and the first screen
    // limits the size. The 8 by 8 screen shows that a size does not go below 16.
    const Case cases[] = {
        {"fits as it is", placed(1000, 600, 300, 200), two, placed(1000, 600, 300, 200)},
        {"on the second screen", placed(1000, 600, 2000, 100), two, placed(1000, 600, 2000, 100)},
        {"larger than its screen", placed(1600, 1200, 1930, 10), two, placed(1280, 1024, 1920, 0)},
        {"half off its screen", placed(1000, 600, 1200, 400), two, placed(1000, 600, 920, 400)},
        {"its screen is gone", placed(2560, 1440, 3300, 0), two, unplaced(1920, 1040)},
        {"left of every screen", placed(800, 600, -5000, 0), two, unplaced(800, 600)},
        {"never placed", unplaced(3000, 3000), two, unplaced(1920, 1040)},
        {"no screens known", placed(800, 600, 10, 10), {}, unplaced(800, 600)},
        {"a tiny screen", unplaced(800, 600), {{0, 0, 8, 8}}, unplaced(16, 16)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitToScreens(c.stored, c.screens), c.want) << c.what;
}

TEST(WindowState, FullscreenAndMaximizedSurviveTheFit) {
    WindowState s = placed(2560, 1440, 3000, 0);
    s.fullscreen = true;
    WindowState fitted = fitToScreens(s, {{0, 0, 1920, 1080}});
    EXPECT_TRUE(fitted.fullscreen);
    EXPECT_EQ(fitted.width, 1920);
}

TEST(WindowStateFile, KeepsTheStateAcrossRuns) {
    TempDir dir;
    QuietLog log;
    WindowStateFile file(dir / "state", &log);
    EXPECT_FALSE(file.load());
    file.save(placed(1000, 600, 300, 200));
    // A second object on the same folder plays the next run, so the state can only come from disk.
    EXPECT_EQ(WindowStateFile(dir / "state", &log).load(), placed(1000, 600, 300, 200));
    // The first load found no file, and that is not worth a log line.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "state/window.json.tmp"));
}

TEST(WindowStateFile, ADamagedFileIsLoggedAndReplacedByTheNextSave) {
    TempDir dir;
    QuietLog log;
    WindowStateFile file(dir.str(), &log);
    writeText(file.path(), "\x89PNG garbage");
    EXPECT_FALSE(file.load());
    // This has to be an ASSERT, because the next check indexes the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "window state " + file.path() + " is not a JSON object; ignoring it");
    file.save(unplaced(800, 600));
    EXPECT_EQ(file.load(), unplaced(800, 600));
}

TEST(WindowStateFile, AFolderThatCannotBeMadeIsLoggedOnce) {
    TempDir dir;
    writeText(dir / "file", "");
    QuietLog log;
    WindowStateFile file(dir / "file/state", &log);
    file.save(unplaced(800, 600));
    file.save(unplaced(900, 600));
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 is a test for a prefix, which leaves the rest of the message open.
    EXPECT_EQ(log.lines()[0].rfind("window state not saved: cannot create ", 0), 0u);
    EXPECT_FALSE(file.load());
}

TEST(WindowStateFile, AnEmptyFolderKeepsNothing) {
    QuietLog log;
    WindowStateFile file("", &log);
    file.save(unplaced(800, 600));
    EXPECT_FALSE(file.load());
    EXPECT_TRUE(log.lines().empty());
}
