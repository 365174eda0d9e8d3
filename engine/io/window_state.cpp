/*
 * Turns a window's placement into JSON text and back, and keeps it in one small file. load()
 * checks the file's kind and size before parseWindowState() sees its text, and one bad member
 * rejects the whole state, so a caller gets a complete state or none. Neither load() nor save()
 * calls fitToScreens(): a loaded state is within the accepted ranges but may still lie off the
 * present screens.
 */
#include "engine/io/window_state.h"
#include "engine/base/log.h"
#include "engine/io/atomic_file.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// Far larger than any desktop; a coordinate beyond it is not one we wrote.
constexpr long kMaxCoordinate = 1 << 20;
constexpr std::uintmax_t kMaxFileSize = 64 * 1024;

// v starts one past the range, so a string, a boolean or a fraction such as 800.0 fails the same
// test as an oversized number. Unsigned values are compared before they become a long, which might
// not hold them. hi must not be negative, or its cast to uint64_t would turn huge.
std::optional<int> number(const Json& j, const char* key, long lo, long hi, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) {
        why = std::string("has no \"") + key + "\"";
        return std::nullopt;
    }
    // A number too large for a long reads as one past the range.
    long v = hi + 1;
    if (it->is_number_unsigned())
        v = it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi) ? hi + 1 : it->get<long>();
    else if (it->is_number_integer())
        v = it->get<long>();
    if (v < lo || v > hi) {
        why = std::string("holds a bad \"") + key + "\"";
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// An absent flag is false and no error; one of another type also returns false, and only the text
// in why tells the two apart.
bool flag(const Json& j, const char* key, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean()) why = std::string("holds a bad \"") + key + "\"";
    return it->is_boolean() && it->get<bool>();
}
} // namespace

// why must be empty on entry: a bad flag is noticed only by the text it leaves there, so leftover
// text would reject a good state.
std::optional<WindowState> parseWindowState(const std::string& text, std::string& why) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "is not a JSON object";
        return std::nullopt;
    }
    WindowState s;
    auto w = number(j, "width", kMinWindowSide, kMaxWindowSide, why);
    auto h = number(j, "height", kMinWindowSide, kMaxWindowSide, why);
    if (!w || !h) return std::nullopt;
    s.width = *w;
    s.height = *h;
    // Either coordinate demands the other: "x" without "y" refuses the whole state.
    if (j.contains("x") || j.contains("y")) {
        auto x = number(j, "x", -kMaxCoordinate, kMaxCoordinate, why);
        auto y = number(j, "y", -kMaxCoordinate, kMaxCoordinate, why);
        if (!x || !y) return std::nullopt;
        s.positioned = true;
        s.x = *x;
        s.y = *y;
    }
    s.fullscreen = flag(j, "fullscreen", why);
    s.maximized = flag(j, "maximized", why);
    if (!why.empty()) return std::nullopt;
    return s;
}

std::string formatWindowState(const WindowState& s) {
    Json j = {{"width", s.width}, {"height", s.height}};
    if (s.positioned) {
        j["x"] = s.x;
        j["y"] = s.y;
    }
    j["fullscreen"] = s.fullscreen;
    j["maximized"] = s.maximized;
    return j.dump(1) + "\n";
}

namespace {
void unplace(WindowState& s) {
    s.positioned = false;
    s.x = s.y = 0;
}
} // namespace

WindowState fitToScreens(WindowState s, const std::vector<ScreenArea>& screens) {
    if (screens.empty()) {
        unplace(s);
        return s;
    }
    const ScreenArea* home = nullptr;
    if (s.positioned) {
        long cx = long(s.x) + s.width / 2, cy = long(s.y) + s.height / 2;
        // Far edges are exclusive, so a centre on the border of two adjoining screens belongs to
        // just one of them.
        for (const ScreenArea& a : screens)
            if (cx >= a.x && cx < long(a.x) + a.width && cy >= a.y && cy < long(a.y) + a.height) {
                home = &a;
                break;
            }
    }
    if (!home) {
        unplace(s); // also when it was never placed
        home = &screens.front();
    }
    // The size is settled first because the position limits depend on it. On a 1920x1040 screen at
    // (0, 0), a 2000x600 window at (100, 600) becomes 1920 wide, then x becomes 0 and y 440. The
    // inner max keeps std::clamp's upper bound from falling below its lower one.
    s.width = std::clamp(s.width, kMinWindowSide, std::max(kMinWindowSide, home->width));
    s.height = std::clamp(s.height, kMinWindowSide, std::max(kMinWindowSide, home->height));
    if (s.positioned) {
        s.x = std::clamp(s.x, home->x, std::max(home->x, home->x + home->width - s.width));
        s.y = std::clamp(s.y, home->y, std::max(home->y, home->y + home->height - s.height));
    }
    return s;
}

WindowStateFile::WindowStateFile(std::string folder, Log* log)
    : folder_(std::move(folder)), log_(log) {}

std::string WindowStateFile::path() const {
    return folder_.empty() ? "" : (fs::path(folder_) / kFileName).string();
}

std::optional<WindowState> WindowStateFile::load() const {
    if (folder_.empty()) return std::nullopt;
    std::error_code ec;
    fs::path file = path();
    // symlink_status does not follow links, so a dangling link counts as present and is logged as
    // unreadable instead of passing for a missing file.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    std::string why;
    std::optional<WindowState> s;
    auto size = fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : 0;
    if (!fs::is_regular_file(file, ec) || ec)
        why = "cannot be read";
    else if (size > kMaxFileSize)
        why = "is too large";
    else if (std::ifstream in(file, std::ios::binary); !in)
        why = "cannot be read";
    else
        s = parseWindowState(std::string(std::istreambuf_iterator<char>(in), {}), why);
    if (!s && log_) log_->line("window state " + file.string() + " " + why + "; ignoring it");
    return s;
}

void WindowStateFile::save(const WindowState& state) {
    if (folder_.empty()) return;
    std::string why = writeFileAtomically(path(), formatWindowState(state));
    // A success rearms the log line, so the next run of failures is reported once again.
    if (why.empty()) {
        failed_ = false;
        return;
    }
    if (!failed_ && log_) log_->line("window state not saved: " + why);
    failed_ = true;
}

} // namespace eng
