#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {
class World;

// A command-line flag of the game's own that takes a value ("--level NAME", "--lan EN").
struct AppFlag {
    std::string name; // with its dashes
    std::string help;
    std::vector<std::string> choices; // when not empty, the only values accepted
    // Once the world exists and before a window opens: why the value cannot be used, or "".
    std::function<std::string(World&, const std::string&)> check;
    // Before the game starts: takes the value in (a language, say).
    std::function<void(World&, const std::string&)> apply;
    // Starts the game with the value instead of the normal boot (a level, say); false when it
    // cannot.
    std::function<bool(World&, const std::string&)> start;
};

// What a game tells the engine about itself. Every hook is optional.
struct App {
    std::string title;      // the window's title and the help's heading
    std::string program;    // the command's name, which starts every error line
    std::string version;    // printed by --version after the program's name
    std::string dataFolder; // folder of the saved state under the user's data directory, and
                            // of the installed assets under <prefix>/share
    // Registers the game's behaviour types (the engine's are registered already).
    std::function<void()> registerTypes;
    // Puts the normal start of the game into a fresh world (boot scene and so on).
    std::function<void(World&)> boot;
    // The scene the boot loads first (under Scenes/). Before a window opens the driver makes
    // sure it loads, so a game without its assets ends with a line that names the folder.
    std::string firstScene;
    std::vector<AppFlag> flags;
    std::string icon; // the window's icon, a picture's asset path
    // Whether the mouse cursor shows over the window now (asked every frame); always when unset.
    std::function<bool(World&)> cursorShown;
};

} // namespace eng
