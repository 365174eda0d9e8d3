#include "engine/input/input.h"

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
            down_ = held_ = true;
            position_ = e.position;
            break;
        case PointerEvent::Up:
            up_ = true;
            held_ = false;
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
}

} // namespace eng
