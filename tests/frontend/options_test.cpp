/*
 * Checks how a command line becomes an Options value. parseOptions takes the arguments, a set of
 * defaults and the game's App, whose declared flags are accepted next to the engine's own. It
 * reports trouble by throwing: UsageError for a bad line, HelpRequested carrying the help text.
 * Most tests are tables of argument lists run through it one row at a time.
 */
#include "engine/app/options.h"
#include <functional>
#include <gtest/gtest.h>

using eng::sdl::HelpRequested;
using eng::sdl::Options;
using eng::sdl::parseOptions;
using eng::sdl::UsageError;

namespace {
// A game with two flags of its own: one free, one with a fixed set of values.
eng::App withFlags() {
    eng::App app;
    app.title = "Test Game";
    app.program = "test-game";
    eng::AppFlag level;
    level.name = "--level";
    app.flags.push_back(level);
    eng::AppFlag lan;
    lan.name = "--lan";
    // Listing choices limits the flag to them, so EN is accepted below and FR refused; --level has
    // no list and takes free text.
    lan.choices = {"EN", "CHS"};
    app.flags.push_back(lan);
    return app;
}
} // namespace

TEST(Options, DefaultsWithoutFlags) {
    Options d;
    // The defaults come in from the caller, and a field that no argument sets keeps the value
    // given here.
    d.assetRoot = "/assets";
    Options o = parseOptions({}, d, withFlags());
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.flag("--level").empty());
    // Declaring a flag adds no entry; flag() on one that was not given returns an empty value.
    EXPECT_TRUE(o.flags.empty());
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.dt);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.assetRoot, "/assets");
}

TEST(Options, EveryFlagLandsInItsField) {
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const Options&)> holds;
    };
    // A value may follow its flag as the next argument or be joined to it, as in
    // --level=Level_0_1. Zero frames is a valid request, while -1 is refused further down.
    const Case cases[] = {
        {{"--headless"}, [](const Options& o) { return o.headless; }},
        {{"--level", "Level_1_2"},
         [](const Options& o) { return o.flag("--level") == "Level_1_2"; }},
        {{"--frames", "300"}, [](const Options& o) { return o.frames == 300; }},
        {{"--frames", "0"}, [](const Options& o) { return o.frames == 0; }},
        {{"--dt", "0.02"}, [](const Options& o) { return o.dt && *o.dt == 0.02f; }},
        {{"--seed", "42"}, [](const Options& o) { return o.seed == 42u; }},
        {{"--input", "in.txt"}, [](const Options& o) { return o.inputFile == "in.txt"; }},
        {{"--screenshot", "s.png"}, [](const Options& o) { return o.screenshot == "s.png"; }},
        {{"--dump", "d.json"}, [](const Options& o) { return o.dump == "d.json"; }},
        {{"--log", "l.txt"}, [](const Options& o) { return o.log == "l.txt"; }},
        {{"--data-dir", "/tmp/x"}, [](const Options& o) { return o.dataDir == "/tmp/x"; }},
        {{"--window", "800x600"},
         [](const Options& o) { return o.width == 800 && o.height == 600; }},
        {{"--level=Level_0_1"}, [](const Options& o) { return o.flag("--level") == "Level_0_1"; }},
        {{"--lan", "EN"}, [](const Options& o) { return o.flag("--lan") == "EN"; }},
        {{"--assets", "/opt/a"}, [](const Options& o) { return o.assetRoot == "/opt/a"; }},
    };
    for (const Case& c : cases) {
        // Every row parses into a fresh Options, so a value left by an earlier row cannot satisfy
        // a later check.
        Options o = parseOptions(c.args, {}, withFlags());
        EXPECT_TRUE(c.holds(o)) << c.args[0];
    }
}

TEST(Options, BadCommandLinesFailWithOneLine) {
    // The rows mix unknown flags, missing values, wrong kinds of value and values out of bounds:
    // --dt refuses both 0 and 1, though 0.02 passes above. An empty --level is refused too, so it
    // cannot be confused with a flag that was not given.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--dt", "0"},
        {"--dt", "1"},
        {"--dt", "fast"},
        {"--seed", "-3"},
        {"--window", "800"},
        {"--window", "0x600"},
        {"--window", "800x600x2"},
        {"--level", ""},
        {"stray"},
        {"--lan", "FR"},
        {"--lan"},
    };
    for (const auto& args : bad) {
        try {
            parseOptions(args, {}, withFlags());
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const UsageError& e) {
            std::string m = e.what();
            EXPECT_FALSE(m.empty());
            EXPECT_EQ(m.find('\n'), std::string::npos) << m;
        }
    }
}

TEST(Options, AWindowSizeOfDigitsIsOutOfRangeAndAnythingElseIsNotASize) {
    // Digits on both sides of a single x make a size, and only then does its range matter.
    // 99999999999999999999 is more than 64 bits hold, yet must still be called out of range. The
    // minus in -800x600 breaks the form, so it gets the other message.
    const std::pair<const char*, const char*> cases[] = {
        {"100000x100000", "out of range"},     {"99999999999999999999x600", "out of range"},
        {"800x100000", "out of range"},        {"15x600", "out of range"},
        {"16385x600", "out of range"},         {"800", "expects WIDTHxHEIGHT"},
        {"800x", "expects WIDTHxHEIGHT"},      {"-800x600", "expects WIDTHxHEIGHT"},
        {"800x600x2", "expects WIDTHxHEIGHT"},
    };
    for (const auto& [size, expect] : cases) {
        try {
            parseOptions({"--window", size});
            ADD_FAILURE() << "accepted " << size;
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(expect), std::string::npos) << e.what();
        }
    }
    // The limits are inclusive: 16384 passes where 16385 failed, and a side of 16 passes where 15
    // failed.
    EXPECT_EQ(parseOptions({"--window", "16384x16"}).width, 16384);
}

TEST(Options, HelpIsNotAnError) {
    EXPECT_THROW(parseOptions({"--help"}), HelpRequested);
}

TEST(Options, HelpNamesTheGameAndItsOwnFlags) {
    try {
        parseOptions({"--help"}, {}, withFlags());
        ADD_FAILURE() << "no help";
    } catch (const HelpRequested& h) {
        std::string text = h.what();
        EXPECT_NE(text.find("Test Game"), std::string::npos) << text;
        EXPECT_NE(text.find("--lan"), std::string::npos) << text;
        EXPECT_NE(text.find("--assets"), std::string::npos) << text;
        for (const char* key : {"Space", "Enter", "Escape", "F11", "Gamepads", "B or Back"})
            EXPECT_NE(text.find(key), std::string::npos) << key;
    }
}

TEST(Options, AFlagOnlyAnotherGameKnowsIsAnError) {
    // No App is passed, so --lan is unknown here, although the same two arguments parse in the
    // table above that uses withFlags().
    EXPECT_THROW(parseOptions({"--lan", "EN"}), UsageError);
}
