/*
 * Turns the events queued since the last frame into this frame's state. beginFrame() clears the
 * edges, replays the pointer events in order and then the holds, so it must run once a frame: a
 * second call would wipe the edges.
 */
#include "engine/input/input.h"
#include <algorithm>

namespace eng {

void Input::beginFrame() {
    events_.swap(queued_);
    queued_.clear();
    down_ = up_ = false;
    wheel_ = {};
    back_ = backQueued_;
    backQueued_ = false;
    for (const PointerEvent& e : events_) {
        switch (e.kind) {
        case PointerEvent::Down:
            // With no key held, a press and release in the same frame set both edges and leave
            // nothing held.
            down_ = pointerHeld_ = true;
            position_ = e.position;
            break;
        case PointerEvent::Up:
            // A key still held keeps the screen held.
            up_ = up_ || holds_.empty();
            pointerHeld_ = false;
            position_ = e.position;
            break;
        case PointerEvent::Move:
            position_ = e.position;
            break;
        case PointerEvent::Wheel:
            wheel_ += e.wheel;
            break;
        }
    }
    for (const HoldEvent& e : holdQueued_)
        applyHold(e);
    holdQueued_.clear();
}

void Input::applyHold(const HoldEvent& e) {
    auto it = std::find(holds_.begin(), holds_.end(), e.source);
    if (e.down) {
        // Key repeat and a second press of a held source change nothing.
        if (it != holds_.end()) return;
        // If Space and then Enter go down, only Space gives the press, and only the last one let
        // go gives the release.
        if (holds_.empty() && !pointerHeld_) down_ = true;
        holds_.push_back(e.source);
    } else {
        if (it == holds_.end()) return;
        holds_.erase(it);
        if (holds_.empty() && !pointerHeld_) up_ = true;
    }
}

} // namespace eng
