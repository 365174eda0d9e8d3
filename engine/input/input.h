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

// A gamepad's buttons as the input knows them, whatever the back end calls them.
enum class PadButton { A, B, X, Y, Back };

// The primary pointer (left mouse button or first touch) and the back key. Events are queued
// between frames and become this frame's state when the frame reads its input.
//
// Keys and buttons that hold like the pointer (Space, Enter, a gamepad's face buttons) are
// hold sources: while any source or the pointer is held, the screen counts as held, and the
// press and release edges are those of that combined hold. They do not reach the widgets,
// which only see pointer events.
class Input {
  public:
    void press(Vec2 p) { queue(PointerEvent::Down, p); }
    void release(Vec2 p) { queue(PointerEvent::Up, p); }
    void move(Vec2 p) { queue(PointerEvent::Move, p); }
    // The wheel acts where the pointer was last seen, queued events included.
    void scroll(Vec2 delta) { queued_.push_back({PointerEvent::Wheel, latest_, delta}); }
    void back() { backQueued_ = true; }

    static constexpr int kSpace = 1, kEnter = 2;
    // The source of one button of one gamepad (its instance number).
    static int padSource(int pad, PadButton b) { return 16 + pad * 8 + static_cast<int>(b); }
    void holdPress(int source) { holdQueued_.push_back({source, true}); }
    void holdRelease(int source) { holdQueued_.push_back({source, false}); }

    // Called by the frame: the queued events become this frame's.
    void beginFrame();

    bool pointerDown() const { return down_; }
    bool pointerUp() const { return up_; }
    // The pointer or any hold source.
    bool pointerHeld() const { return pointerHeld_ || !holds_.empty(); }
    Vec2 pointerPosition() const { return position_; }
    Vec2 wheelDelta() const { return wheel_; }
    bool backReleased() const { return back_; }
    const std::vector<PointerEvent>& events() const { return events_; }

  private:
    struct HoldEvent {
        int source;
        bool down;
    };
    void queue(PointerEvent::Kind k, Vec2 p) {
        queued_.push_back({k, p, {}});
        latest_ = p;
    }
    void applyHold(const HoldEvent& e);
    std::vector<PointerEvent> queued_, events_;
    std::vector<HoldEvent> holdQueued_;
    std::vector<int> holds_;
    bool backQueued_ = false;
    bool down_ = false, up_ = false, pointerHeld_ = false, back_ = false;
    Vec2 position_, wheel_, latest_;
};

} // namespace eng
