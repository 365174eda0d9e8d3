/*
 * Drives coroutine sequences from a frame loop in two passes, the frame phase and the end of the
 * frame. Each entry owns the outermost task, whose promise points at the innermost suspended
 * frame, the leaf; the passes test the leaf's wait and resume that frame directly. Awaiting a wait
 * stores it in the leaf, while awaiting a task moves the leaf down and finishing one moves it back
 * up. currentScheduler() must be set before a sequence reaches a wait, since the wait reads its
 * clock there.
 */
#include "engine/base/sequence.h"
#include "engine/base/time.h"
#include <algorithm>

namespace eng {

Scheduler*& currentScheduler() {
    static Scheduler* s = nullptr;
    return s;
}

std::coroutine_handle<>
Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        auto parent = Handle::from_address(p.continuation.address());
        // The parent becomes the leaf again, so its next wait is the one tested; returning its
        // handle continues it within the same resume call.
        p.root->leaf = &parent.promise();
        return p.continuation;
    }
    // An outermost task hands control back to Scheduler::resume and stays suspended at its end
    // until its Task destroys it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.continuation = parent;
    // The root is passed down, not the parent: if A awaits B and B awaits C, C's root is A, and
    // A's leaf is C, then B once C ends.
    c.root = parent.promise().root;
    c.root->leaf = &c;
    return child;
}

void WaitAwaiter::await_suspend(Task::Handle h) noexcept {
    const Time& t = currentScheduler()->time();
    wait.frame = t.frameCount;
    // The target arrives as a duration and becomes a clock value: 0.5 s awaited at time 12 gives
    // 12.5.
    if (wait.kind == Wait::Seconds) wait.target += t.time;
    if (wait.kind == Wait::RealSeconds) wait.target += t.realtime;
    h.promise().wait = std::move(wait);
}

WaitAwaiter nextFrame() {
    return {Wait{Wait::NextFrame, 0, 0, {}}};
}
WaitAwaiter seconds(float s) {
    return {Wait{Wait::Seconds, s, 0, {}}};
}
WaitAwaiter realSeconds(float s) {
    return {Wait{Wait::RealSeconds, s, 0, {}}};
}
WaitAwaiter endOfFrame() {
    return {Wait{Wait::EndOfFrame, 0, 0, {}}};
}
WaitAwaiter until(std::function<bool()> c) {
    return {Wait{Wait::Until, 0, 0, std::move(c)}};
}

Scheduler::~Scheduler() {
    depth_ = 1; // destroying frames must not re-enter compaction
    entries_.clear();
}

SequenceId Scheduler::start(Behaviour* owner, Task task) {
    if (!task.valid() || task.done()) return 0;
    auto e = std::make_unique<Entry>(Entry{next_++, owner, std::move(task)});
    // Entries live on the heap, so this reference holds even if the sequence starts others and the
    // vector grows.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    resume(ref);
    if (ref.dead || ref.task.done()) {
        ref.dead = true;
        compact();
        return 0;
    }
    return ref.id;
}

void Scheduler::stop(SequenceId id) {
    for (auto& e : entries_)
        if (e->id == id) e->dead = true;
    compact();
}

void Scheduler::stopAll(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->dead = true;
    compact();
}

bool Scheduler::running(SequenceId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == id && !e->dead; });
}

size_t Scheduler::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

bool Scheduler::ready(const Wait& w, bool endOfFramePhase) const {
    if (endOfFramePhase) return w.kind == Wait::EndOfFrame;
    // Even seconds(0) or a condition already true waits for a later frame, so a loop over such
    // waits cannot spin within one pass.
    if (time_.frameCount <= w.frame) return false;
    switch (w.kind) {
    case Wait::NextFrame:
        return true;
    case Wait::Seconds:
        return time_.time + 1e-9 >= w.target;
    case Wait::RealSeconds:
        return time_.realtime + 1e-9 >= w.target;
    case Wait::Until:
        return !w.condition || w.condition();
    default:
        return false;
    }
}

void Scheduler::resume(Entry& e) {
    auto root = e.task.handle();
    Task::promise_type* leaf = root.promise().leaf;
    leaf->wait = {};
    ++depth_;
    Task::Handle::from_promise(*leaf).resume();
    --depth_;
    if (root.done()) e.dead = true;
}

void Scheduler::resumeFramePhase() {
    // Sequences started during this pass began this frame and wait at least until the next.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (ready(e.task.handle().promise().leaf->wait, false)) resume(e);
    }
    compact();
}

void Scheduler::resumeEndOfFrame() {
    // Sequences started during this pass wait for the end of the next frame.
    size_t waiting = entries_.size();
    for (size_t i = 0; i < waiting; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (ready(e.task.handle().promise().leaf->wait, true)) resume(e);
    }
    compact();
}

void Scheduler::compact() {
    if (depth_ > 0) return; // a sequence is running; its frame must outlive this call
    // Move dead entries out first: destroying a frame may run destructors that stop others.
    std::vector<std::unique_ptr<Entry>> dead;
    auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const auto& e) { return !e->dead; });
    std::move(it, entries_.end(), std::back_inserter(dead));
    entries_.erase(it, entries_.end());
    // Destructors that call stop() now only mark entries dead; a later compact() removes them.
    ++depth_;
    dead.clear();
    --depth_;
}

} // namespace eng
