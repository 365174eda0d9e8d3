#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Log;

// Where the window was when the last run ended, so the next opens the same way. The size and
// position are the window's own when it is neither fullscreen nor maximized.
//   {"width": 1000, "height": 600, "x": 120, "y": 90, "fullscreen": false, "maximized": false}
// "x" and "y" are left out where the desktop places windows itself.
struct WindowState {
    int width = 0, height = 0;
    bool positioned = false;
    int x = 0, y = 0; // 0 when not positioned
    bool fullscreen = false;
    bool maximized = false;
    bool operator==(const WindowState&) const = default;
};

// A screen's usable area in desktop coordinates.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The smallest and largest window side, as --window takes them.
constexpr int kMinWindowSide = 16, kMaxWindowSide = 16384;

// The state in a file's text, or none with the reason in `why`.
std::optional<WindowState> parseWindowState(const std::string& text, std::string& why);
std::string formatWindowState(const WindowState& state);

// The state fitted to the screens there are now: on the screen under its centre, or when that
// screen is gone (a larger monitor unplugged) unplaced on the first; never larger than that
// screen's usable area, and wholly on it.
WindowState fitToScreens(WindowState state, const std::vector<ScreenArea>& screens);

// The file in a folder, read and written the way the preferences are: a missing file is no
// state, a damaged one is logged and ignored (the next save replaces it), and a save is atomic.
class WindowStateFile {
  public:
    // An empty folder keeps nothing.
    WindowStateFile(std::string folder, Log* log);
    std::optional<WindowState> load() const;
    // A failed save is logged once.
    void save(const WindowState& state);
    std::string path() const;
    static constexpr const char* kFileName = "window.json";

  private:
    std::string folder_;
    Log* log_;
    bool failed_ = false;
};

} // namespace eng
