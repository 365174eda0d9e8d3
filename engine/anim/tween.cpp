/*
 * Turns elapsed seconds into property values, runs chains of tweens and callbacks, and implements
 * the handles that configure them. Node::seek() maps time to eased progress, while
 * ChainNode::seek() passes each step the time since that step was due. Handles hold nodes weakly
 * and write settings straight into them, so a handle whose node has ended does nothing. Chains
 * accept steps only until their first seek past the delay sets begun.
 */
#include "engine/anim/tween.h"
#include "engine/anim/tween_nodes.h"
#include <algorithm>
#include <cmath>

namespace eng {
namespace detail {

float Node::fullLength() const {
    // A delay of 0.5 and three loops of 2 give 6.5; with loops at -1 the result is 2.5.
    return delay + loopLength() * static_cast<float>(std::max(loops, 1));
}

void Node::finish() {
    complete = true;
    // A node that ends gives its callback away, as it cannot complete again. One that is kept runs
    // a copy, so it still has the callback after a restart, and the callback may replace
    // onComplete while running. The flags are set first, so a restart from inside the callback
    // holds.
    if (autoKill) {
        ended = true;
        if (auto fn = std::move(onComplete)) fn();
    } else if (onComplete) {
        auto fn = onComplete;
        fn();
    }
}

bool Node::seek(float t) {
    if (t < delay) return false;
    if (!begun) {
        begun = true;
        begin();
    }
    float len = loopLength(), local = t - delay;
    // A zero length finishes at once, even when endless, which also keeps the division below from
    // dividing by zero. A yoyo of 2 loops ends back at its start value.
    if (len <= 0 || (loops >= 0 && local >= len * static_cast<float>(std::max(loops, 1)))) {
        bool backAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        apply(backAtStart ? 0.0f : 1.0f);
        return true;
    }
    // With yoyo and a length of 2, local 3.5 gives 1.75 cycles: index 1 runs backwards, so
    // progress is 0.25. Easing comes after the mirroring, so the way back retraces the way out.
    float cycles = local / len;
    long index = static_cast<long>(cycles);
    float f = cycles - static_cast<float>(index);
    bool back = loopType == LoopType::Yoyo && index % 2 == 1;
    apply(applyEase(ease, back ? 1 - f : f));
    return false;
}

bool ChainNode::seek(float t) {
    if (t < delay) return false;
    begun = true;
    float local = t - delay;
    bool allDone = true;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (ended) return false; // a callback killed the chain
        Step& s = steps[i];
        if (s.done) continue;
        if (local < s.at) return false; // later steps are later still
        if (s.call) {
            // Marked before the call, so a callback that pauses the chain is not run again on
            // resume; the steps after it wait until then.
            s.done = true;
            auto fn = s.call;
            fn();
            if (paused) return false;
            continue;
        }
        Node& n = *s.tween;
        // A killed tween or a lost target counts as a finished step without its completion
        // callback, and later steps keep their times.
        if (n.ended || !n.alive()) {
            n.ended = true;
            s.done = true;
            continue;
        }
        if (n.seek(local - s.at)) {
            s.done = true;
            n.finish();
        } else {
            allDone = false;
        }
    }
    // length can outlast the last step: a 1 second tween followed by a 0.5 second interval
    // completes at 1.5.
    return allDone && local >= length;
}

void ChainNode::add(Step step) {
    // seek() stops at the first step not yet due, so it relies on this order.
    auto pos = std::upper_bound(steps.begin(), steps.end(), step.at,
                                [](float at, const Step& s) { return at < s.at; });
    steps.insert(pos, std::move(step));
}

} // namespace detail

// ---- handles ----

detail::Node* TweenHandle::node() const {
    // The lock is released on return, so use the pointer at once and do not store it.
    auto n = node_.lock();
    return n && !n->ended ? n.get() : nullptr;
}

bool TweenHandle::active() const {
    auto* n = node();
    return n && !n->complete;
}

bool TweenHandle::isPlaying() const {
    auto* n = node();
    return n && !n->complete && !n->paused;
}

void TweenHandle::pause() {
    if (auto* n = node()) n->paused = true;
}

void TweenHandle::play() {
    if (auto* n = node()) n->paused = false;
}

void TweenHandle::kill() {
    if (auto* n = node()) n->ended = true;
}

WaitAwaiter TweenHandle::untilDone() const {
    return until([h = *this] { return !h.active(); });
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto* n = node()) n->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto* n = node()) n->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (auto* n = node()) n->ease = ease;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (auto* n = node()) {
        n->loops = count < 0 ? -1 : std::max(count, 1);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::setRelative(bool on) {
    if (auto* n = node()) n->relative = on;
    return *this;
}

Tween& Tween::setRealTime(bool on) {
    if (auto* n = node()) n->realTime = on;
    return *this;
}

Tween& Tween::setAutoKill(bool on) {
    if (auto* n = node()) n->autoKill = on;
    return *this;
}

void Tween::restart() {
    if (auto* n = node()) {
        // begun stays set, so the start values read the first time are used again; the delay runs
        // again too.
        n->clock = 0;
        n->complete = n->paused = false;
    }
}

void Tween::rewind() {
    if (auto* n = node()) {
        // Before begin() there is no start value to put back, and apply() needs a live target.
        if (n->begun && n->alive()) n->apply(0);
        n->clock = 0;
        n->complete = false;
        n->paused = true;
    }
}

bool Tween::complete() const {
    auto* n = node();
    return n && n->complete;
}

namespace {
detail::ChainNode* open(const std::weak_ptr<detail::Node>& w) {
    auto n = w.lock();
    if (!n || n->ended || n->begun) return nullptr;
    return static_cast<detail::ChainNode*>(n.get());
}

// Takes a tween out of the tweener's own list into a chain. A zero-length tween that was
// set in the call that made it is set back: in a chain it applies when it is reached.
std::shared_ptr<detail::Node> adopt(const std::weak_ptr<detail::Node>& w) {
    auto n = w.lock();
    if (!n || n->ended || n->inChain || n->complete) return nullptr;
    if (n->appliedAtOnce && n->alive()) n->apply(0);
    // Clearing begun makes the tween read its start values afresh when the chain reaches it.
    n->appliedAtOnce = n->begun = false;
    n->inChain = true;
    n->clock = 0;
    return n;
}
} // namespace

TweenChain& TweenChain::append(const Tween& tween) {
    if (auto* s = open(node_)) return insert(s->length, tween);
    return *this;
}

TweenChain& TweenChain::appendInterval(float seconds) {
    if (auto* s = open(node_)) s->length += std::max(seconds, 0.0f);
    return *this;
}

TweenChain& TweenChain::appendCallback(std::function<void()> fn) {
    if (auto* s = open(node_)) return insertCallback(s->length, std::move(fn));
    return *this;
}

TweenChain& TweenChain::insert(float at, const Tween& tween) {
    auto* s = open(node_);
    if (!s) return *this;
    auto n = adopt(tween.node_);
    if (!n) return *this;
    at = std::max(at, 0.0f);
    // The tween is measured now, so a delay or loop count set on it later does not move the
    // chain's end or the next append.
    s->length = std::max(s->length, at + n->fullLength());
    s->add({at, std::move(n), {}});
    return *this;
}

TweenChain& TweenChain::insertCallback(float at, std::function<void()> fn) {
    auto* s = open(node_);
    if (!s || !fn) return *this;
    at = std::max(at, 0.0f);
    s->length = std::max(s->length, at);
    s->add({at, nullptr, std::move(fn)});
    return *this;
}

TweenChain& TweenChain::onComplete(std::function<void()> fn) {
    if (auto* n = node()) n->onComplete = std::move(fn);
    return *this;
}

TweenChain& TweenChain::setDelay(float seconds) {
    if (auto* n = node()) n->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenChain& TweenChain::setRealTime(bool on) {
    if (auto* n = node()) n->realTime = on;
    return *this;
}

float TweenChain::duration() const {
    auto* n = node();
    return n ? n->fullLength() : 0;
}

} // namespace eng
