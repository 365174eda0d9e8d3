#pragma once
#include "engine/base/math.h"
#include <vector>

namespace eng {

// One pointer event as the front end or a test script delivers it (screen pixels, origin top
// left).
struct PointerEvent {
    enum Kind { Down, Up, Move, Wheel } kind;
    Vec2 position;
    Vec2 wheel;
};

// The primary pointer (left mouse button or first touch) and the back key. Events are queued
// between frames and become this frame's state when the frame reads its input.
class Input {
  public:
    void press(Vec2 p) { queue(PointerEvent::Down, p); }
    void release(Vec2 p) { queue(PointerEvent::Up, p); }
    void move(Vec2 p) { queue(PointerEvent::Move, p); }
    // The wheel acts where the pointer was last seen, queued events included.
    void scroll(Vec2 delta) { queued_.push_back({PointerEvent::Wheel, latest_, delta}); }
    void back() { backQueued_ = true; }

    // Called by the frame: the queued events become this frame's.
    void beginFrame();

    bool pointerDown() const { return down_; }
    bool pointerUp() const { return up_; }
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    Vec2 wheelDelta() const { return wheel_; }
    bool backReleased() const { return back_; }
    const std::vector<PointerEvent>& events() const { return events_; }

  private:
    void queue(PointerEvent::Kind k, Vec2 p) {
        queued_.push_back({k, p, {}});
        latest_ = p;
    }
    std::vector<PointerEvent> queued_, events_;
    bool backQueued_ = false;
    bool down_ = false, up_ = false, held_ = false, back_ = false;
    Vec2 position_, wheel_, latest_;
};

} // namespace eng
