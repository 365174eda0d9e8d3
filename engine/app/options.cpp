/*
 * Turns the argument list into an Options value, with CLI11 doing the matching and the help text.
 * Switches that need no further step are bound straight to fields of the result; the others land
 * in locals and are copied after the parse, when it is known whether they were given. The game's
 * own flags are registered beside the engine's and end up in a map by name. CLI11's parse errors
 * and its help and version signals are translated into UsageError and HelpRequested.
 */
#include "engine/app/options.h"
#include <CLI/CLI.hpp>
#include <algorithm>
#include <regex>

namespace eng::sdl {

namespace {
void parseWindow(const std::string& text, Options& o) {
    static const std::regex form(R"((\d+)x(\d+))");
    std::smatch m;
    if (!std::regex_match(text, m, form))
        throw UsageError("--window expects WIDTHxHEIGHT, for example 1280x720, not \"" + text +
                         "\"");
    // Any count of digits is a size; past six it is out of range whatever it says.
    auto side = [](const std::string& digits) {
        // Seven digits or more become 2^30, which the range check refuses, so stoi is not handed a
        // number that overflows an int.
        return digits.size() > 6 ? 1 << 30 : std::stoi(digits);
    };
    int w = side(m[1]), h = side(m[2]);
    if (w < 16 || h < 16 || w > 16384 || h > 16384)
        throw UsageError("--window " + text + " is out of range (16 to 16384 pixels a side)");
    // Written after both sides have passed, so a refused size leaves `o` as it was.
    o.width = w;
    o.height = h;
}

// Keeps the one-line promise of UsageError: "a\nb\n" becomes "a b".
std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

std::string Options::flag(const std::string& name) const {
    auto it = flags.find(name);
    return it == flags.end() ? std::string() : it->second;
}

Options parseOptions(const std::vector<std::string>& args, Options defaults, const App& game) {
    Options o = std::move(defaults);
    CLI::App app{game.title, game.program};
    long frames = -1;
    float dt = 0;
    uint32_t seed = 0;
    std::string window;
    if (!game.version.empty())
        app.set_version_flag("--version", game.program + " " + game.version,
                             "print the version and exit");
    app.add_flag("--headless", o.headless, "no window and no sound device");
    // The -1 in `frames` is a placeholder; whether the option was given is asked of the option
    // itself after the parse.
    auto* framesOpt =
        app.add_option("--frames", frames, "quit after N frames")->check(CLI::NonNegativeNumber);
    auto* dtOpt = app.add_option("--dt", dt, "fixed frame time in seconds")
                      ->check(CLI::Range(1e-6, 1.0 / 3.0));
    auto* seedOpt = app.add_option("--seed", seed, "seed of the random source");
    app.add_option("--input", o.inputFile, "scripted input, one event a line");
    app.add_option("--screenshot", o.screenshot, "PNG of the last frame drawn");
    app.add_option("--dump", o.dump, "JSON of the state at exit");
    app.add_option("--log", o.log, "write every log line to this file");
    app.add_option("--frame-log", o.frameLog, "write each frame's time, CPU time and drawing here");
    app.add_option("--data-dir", o.dataDir,
                   "keep the saved progress, window state and log in this folder");
    auto* windowOpt = app.add_option("--window", window, "window size WxH");
    app.add_option("--assets", o.assetRoot, "the asset folder (default: found beside the program)");
    app.footer(
        "Keys: the left mouse button (or a finger) is the screen; Space or Enter held is a\n"
        "press held on the screen; Escape is the back key; F11 switches fullscreen.\n"
        "Gamepads: A, X or Y held is a press held on the screen; B or Back is the back key.");
    // Values of the game's own flags, in the order the game gave them.
    std::vector<std::string> values(game.flags.size());
    std::vector<CLI::Option*> gameOpts;
    for (size_t i = 0; i < game.flags.size(); ++i) {
        const AppFlag& f = game.flags[i];
        // CLI11 holds a reference to values[i] until the parse, so the vector has its full size
        // beforehand; growing it here would leave earlier options writing to freed strings.
        CLI::Option* opt = app.add_option(f.name, values[i], f.help);
        if (!f.choices.empty()) opt->check(CLI::IsMember(f.choices));
        gameOpts.push_back(opt);
    }

    // CLI11 wants argv order reversed for a vector.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // Help and version requests derive from ParseError in CLI11, so their handlers must stand
    // first; below it they would be reported as usage errors.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        throw HelpRequested(app.help());
    } catch (const CLI::CallForVersion& v) {
        throw HelpRequested(std::string(v.what()) + "\n");
    } catch (const CLI::ParseError& e) {
        throw UsageError(oneLine(e.what()));
    }
    // Copied when given, so that a value already in `defaults` survives an absent switch.
    if (*framesOpt) o.frames = frames;
    if (*dtOpt) o.dt = dt;
    if (*seedOpt) o.seed = seed;
    if (*windowOpt) parseWindow(window, o);
    o.windowGiven = static_cast<bool>(*windowOpt);
    for (size_t i = 0; i < game.flags.size(); ++i) {
        if (!*gameOpts[i]) continue;
        // An empty value is refused because Options::flag returns "" for a flag that was not
        // given, and the two could not be told apart.
        if (values[i].empty()) throw UsageError(game.flags[i].name + " needs a value");
        o.flags[game.flags[i].name] = values[i];
    }
    return o;
}

} // namespace eng::sdl
