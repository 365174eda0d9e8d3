#pragma once
#include "engine/base/behaviour.h"
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Listeners added at run time to a widget (a button's click, a slider's value). A listener
// added with an owner is dropped once that behaviour is destroyed, so a callback never runs on
// a removed behaviour. Listeners are not authored and clones start without any.
template <class... Args> class UiEvent {
  public:
    void addListener(std::function<void(Args...)> fn) {
        entries_.push_back({{}, false, std::move(fn)});
    }
    void addListener(const Behaviour* owner, std::function<void(Args...)> fn) {
        entries_.push_back({owner->weak_from_this(), true, std::move(fn)});
    }
    void removeListeners(const Behaviour* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.owner.lock().get() == owner; });
    }
    void removeAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    // Runs every listener; listeners added or removed meanwhile take effect next time.
    void invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (!e.owned || !e.owner.expired()) e.fn(args...);
    }

  private:
    struct Entry {
        std::weak_ptr<const Behaviour> owner;
        bool owned;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> entries_;
};

} // namespace eng
