#include "engine/app/input_script.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng::sdl {

namespace {
bool readNumber(std::istringstream& in, float& v) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        v = std::stof(word, &used);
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
        frame = std::stol(word);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

InputScript InputScript::parse(const std::string& text, const std::string& name) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string content = line.substr(0, line.find('#'));
        if (content.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream in(content);
        auto bad = [&](const std::string& why) {
            return ScriptError(name + ":" + std::to_string(number) + ": " + why + ": \"" + line +
                               "\"");
        };
        ScriptEvent e{ScriptEvent::Back, 0, {}};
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
        } else if (kind != "back") {
            throw bad("unknown event \"" + kind + "\"");
        }
        std::string extra;
        if (in >> extra) throw bad("unexpected \"" + extra + "\"");
        script.events_.push_back(e);
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::string& file) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, ec) || !in)
        throw ScriptError("cannot read the input file \"" + file + "\"");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw ScriptError("cannot read the input file \"" + file + "\"");
    return parse(text, file);
}

void InputScript::deliver(long frame, Input& input) {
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
        }
    }
}

} // namespace eng::sdl
