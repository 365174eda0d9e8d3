/*
 * Turns a text of timed input lines into events and feeds them to Input as frames go by. load()
 * reads a file and passes its text to parse(), which checks each line, stops at the first bad one
 * with a ScriptError that names it, and sorts the events by frame. deliver() then walks the sorted
 * list with next_, so an event is sent once and in order. A source of 0 marks a back key on the
 * way from readSwitch() to the event's kind.
 */
#include "engine/app/input_script.h"
#include "engine/base/log.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::sdl {

namespace {
bool readNumber(std::istringstream& in, float& v) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        v = std::stof(word, &used);
        // stof stops at the first odd character, so "12px" would read as 12; the length check
        // refuses it, and isfinite refuses "nan" and "inf".
        return used == word.size() && std::isfinite(v);
    } catch (const std::exception&) {
        return false;
    }
}

bool readFrame(std::istringstream& in, long& frame) {
    std::string word;
    if (!(in >> word) || word.empty() ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    try {
        // Only digits get here, so signs such as "-1" are already refused and only a number too
        // big for long throws.
        frame = std::stol(word);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
// The key or button of a `key` or `button` line: a hold source, or 0 for a back key.
bool readSwitch(const std::string& kind, const std::string& name, int& source) {
    if (kind == "key") {
        if (name == "space")
            source = Input::kSpace;
        else if (name == "enter")
            source = Input::kEnter;
        else if (name == "escape")
            source = 0;
        else
            return false;
        return true;
    }
    static const std::pair<const char*, PadButton> buttons[] = {{"a", PadButton::A},
                                                                {"b", PadButton::B},
                                                                {"x", PadButton::X},
                                                                {"y", PadButton::Y},
                                                                {"back", PadButton::Back}};
    for (const auto& [word, button] : buttons) {
        if (name != word) continue;
        // B and Back become the back marker, as escape does for keys; A, X and Y are held and
        // released like space and enter.
        source =
            button == PadButton::B || button == PadButton::Back ? 0 : Input::padSource(0, button);
        return true;
    }
    return false;
}
} // namespace

InputScript InputScript::parse(const std::string& text, const std::string& name) {
    InputScript script;
    // Editors on some systems start a UTF-8 file with a byte order mark.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Left in, the mark would join the first word and fail the frame number.
    std::istringstream lines(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string content = line.substr(0, line.find('#'));
        if (content.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream in(content);
        // The line may be huge or binary: it is quoted cut and escaped.
        auto bad = [&](const std::string& why) {
            return ScriptError(name + ":" + std::to_string(number) + ": " + why + ": \"" +
                               printable(line) + "\"");
        };
        // "12 down 100 200" becomes a Down at (100, 200) on frame 12. A plain back line keeps the
        // kind set here.
        ScriptEvent e{ScriptEvent::Back, 0, {}};
        bool ignored = false;
        if (!readFrame(in, e.frame)) throw bad("expected a frame number");
        std::string kind;
        in >> kind;
        if (kind == "down" || kind == "up" || kind == "move" || kind == "wheel") {
            e.kind = kind == "down"   ? ScriptEvent::Down
                     : kind == "up"   ? ScriptEvent::Up
                     : kind == "move" ? ScriptEvent::Move
                                      : ScriptEvent::Wheel;
            if (!readNumber(in, e.value.x) || !readNumber(in, e.value.y))
                throw bad("expected two numbers after \"" + kind + "\"");
        } else if (kind == "key" || kind == "button") {
            std::string which, edge;
            in >> which >> edge;
            if (!readSwitch(kind, which, e.source))
                throw bad("unknown " + kind + " \"" + printable(which) + "\"");
            if (edge != "down" && edge != "up") throw bad("expected down or up after the " + kind);
            // A back key acts on release, as on a phone; its press is nothing.
            ignored = e.source == 0 && edge == "down";
            e.kind = e.source == 0    ? ScriptEvent::Back
                     : edge == "down" ? ScriptEvent::HoldDown
                                      : ScriptEvent::HoldUp;
        } else if (kind != "back") {
            throw bad("unknown event \"" + printable(kind) + "\"");
        }
        std::string extra;
        if (in >> extra) throw bad("unexpected \"" + printable(extra) + "\"");
        // An ignored press has still passed every check above, so "5 key escape down now" is an
        // error.
        if (!ignored) script.events_.push_back(e);
    }
    // Stable, so events of one frame keep the file's order: a down written before its up is
    // delivered first. deliver() relies on the sort to stop at the first later frame.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::string& file) {
    // Opened without waiting and checked before anything is read: a FIFO with no writer would
    // otherwise block the run forever.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ScriptError("cannot read the input file \"" + file + "\"");
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ScriptError("the input file \"" + file + "\" is not a regular file");
    }
    std::string text;
    char buffer[1 << 16];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        // Leaves n negative, so the error is raised below once the descriptor is closed.
        if (n < 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (n < 0) throw ScriptError("cannot read the input file \"" + file + "\"");
    return parse(text, file);
}

void InputScript::deliver(long frame, Input& input) {
    // Takes in earlier frames too, so events of skipped frames arrive late instead of being lost:
    // a call at frame 7 after one at 4 sends those of 5, 6 and 7.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
        case ScriptEvent::Down:
            input.press(e.value);
            break;
        case ScriptEvent::Up:
            input.release(e.value);
            break;
        case ScriptEvent::Move:
            input.move(e.value);
            break;
        case ScriptEvent::Wheel:
            input.scroll(e.value);
            break;
        case ScriptEvent::Back:
            input.back();
            break;
        case ScriptEvent::HoldDown:
            input.holdPress(e.source);
            break;
        case ScriptEvent::HoldUp:
            input.holdRelease(e.source);
            break;
        }
    }
}

} // namespace eng::sdl
