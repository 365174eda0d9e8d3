#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Behaviour;
struct Time;

// What a suspended sequence is waiting for.
struct Wait {
    enum Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until } kind = None;
    double target = 0; // clock value at which Seconds / RealSeconds resume
    long frame = 0;    // frame in which the wait began; frame waits resume in a later frame
    std::function<bool()> condition;
};

// A timed sequence written as a C++20 coroutine: `co_await seconds(1); show();`. A sequence
// may await another Task, which then runs as part of it.
class Task {
  public:
    struct promise_type {
        Wait wait;
        std::coroutine_handle<> continuation;
        promise_type* root = this;
        promise_type* leaf = this; // only meaningful on the root: the frame now suspended

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a Task runs it as a nested part of the awaiting sequence.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    Awaiter operator co_await() const& noexcept { return {h_}; }

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// The awaitables of a sequence.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter seconds(float scaledSeconds);
WaitAwaiter realSeconds(float seconds);
WaitAwaiter endOfFrame();
// Capture plain pointers or `this` in the condition: g++ 12 destroys the temporaries of a
// co_await expression twice when a suspended sequence is stopped, so a captured shared_ptr is
// freed twice.
WaitAwaiter until(std::function<bool()> condition);

using SequenceId = uint64_t;

// Runs the sequences of every behaviour. Each is owned by a behaviour; the owner's object
// going inactive or away stops them for good.
class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();

    // Runs the task at once up to its first wait; returns 0 when it finished right away.
    SequenceId start(Behaviour* owner, Task task);
    void stop(SequenceId id);
    void stopAll(const Behaviour* owner);
    bool running(SequenceId id) const;
    size_t count() const;

    // The frame phase (frame, seconds, real-time and condition waits) and the end-of-frame
    // phase.
    void resumeFramePhase();
    void resumeEndOfFrame();

    const Time& time() const { return time_; }

  private:
    struct Entry {
        SequenceId id;
        Behaviour* owner;
        Task task;
        bool dead = false;
    };
    bool ready(const Wait& w, bool endOfFramePhase) const;
    void resume(Entry& e);
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    SequenceId next_ = 1;
    int depth_ = 0; // resumptions in progress; entries are only erased at depth 0
};

// The scheduler that owns the current frame loop (awaitables read its clock).
Scheduler*& currentScheduler();

} // namespace eng
