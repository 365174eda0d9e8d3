#include "engine/app/options.h"
#include <functional>
#include <gtest/gtest.h>

using eng::sdl::HelpRequested;
using eng::sdl::Options;
using eng::sdl::parseOptions;
using eng::sdl::UsageError;

TEST(Options, DefaultsWithoutFlags) {
    Options d;
    d.assetRoot = "/assets";
    Options o = parseOptions({}, d);
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.level.empty());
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
    const Case cases[] = {
        {{"--headless"}, [](const Options& o) { return o.headless; }},
        {{"--level", "Level_1_2"}, [](const Options& o) { return o.level == "Level_1_2"; }},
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
        {{"--level=Level_0_1"}, [](const Options& o) { return o.level == "Level_0_1"; }},
    };
    for (const Case& c : cases) {
        Options o = parseOptions(c.args);
        EXPECT_TRUE(c.holds(o)) << c.args[0];
    }
}

TEST(Options, BadCommandLinesFailWithOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--frames"},          {"--frames", "-1"},        {"--frames", "ten"},
        {"--dt", "0"},       {"--dt", "1"},         {"--dt", "fast"},          {"--seed", "-3"},
        {"--window", "800"}, {"--window", "0x600"}, {"--window", "800x600x2"}, {"--level", ""},
        {"stray"},
    };
    for (const auto& args : bad) {
        try {
            parseOptions(args);
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const UsageError& e) {
            std::string m = e.what();
            EXPECT_FALSE(m.empty());
            EXPECT_EQ(m.find('\n'), std::string::npos) << m;
        }
    }
}

TEST(Options, HelpIsNotAnError) {
    EXPECT_THROW(parseOptions({"--help"}), HelpRequested);
}
