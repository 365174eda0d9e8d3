#pragma once
#include <memory>

namespace eng {

// A weak reference to a scene object or a behaviour. Once the target is destroyed it reads as
// absent everywhere it is held, so no dangling pointer can survive a destruction: also while
// something still holds the target's memory (a copy of a `children()` entry, say).
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            weak_ = std::static_pointer_cast<T>(target->shared_from_this());
            gone_ = target->destroyedFlag();
        }
    }
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return weak_.expired() || *gone_ ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

  private:
    std::weak_ptr<T> weak_;
    T* ptr_ = nullptr;
    const bool* gone_ = nullptr; // the target's destroyed flag, read only while it is alive
};

} // namespace eng
