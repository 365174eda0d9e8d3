#pragma once
#include "engine/input/input.h"
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::sdl {

// Scripted input for a run: one event a line, `FRAME down X Y`, `FRAME up X Y`,
// `FRAME move X Y`, `FRAME back`, `FRAME wheel DX DY`, window pixels with the origin top left;
// keys and gamepad buttons as `FRAME key space|enter|escape down|up` and
// `FRAME button a|b|x|y|back down|up` (the first gamepad). Escape, B and Back released are the
// back key; the others hold like the pointer. `#` starts a comment. An event of frame F is
// read by the F-th frame run (the first is 0).
struct ScriptEvent {
    enum Kind { Down, Up, Move, Back, Wheel, HoldDown, HoldUp } kind;
    long frame;
    Vec2 value;
    int source = 0; // the hold source of HoldDown and HoldUp
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InputScript {
  public:
    InputScript() = default;
    // Throws ScriptError naming the line that cannot be read.
    static InputScript parse(const std::string& text, const std::string& name = "input");
    static InputScript load(const std::string& file);

    // Queues the events of `frame` on the input; events are kept in frame order.
    void deliver(long frame, Input& input);
    const std::vector<ScriptEvent>& events() const { return events_; }

  private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

} // namespace eng::sdl
