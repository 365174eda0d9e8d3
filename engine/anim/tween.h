#pragma once
#include "engine/anim/ease.h"
#include "engine/base/sequence.h"
#include <functional>
#include <memory>

namespace eng {

class Tweener;

namespace detail {

// One thing the tweener runs: a property tween, a shake, a path or a chain. Time 0 is the
// moment it was started (or reached, inside a chain); its delay comes first.
struct Node {
    virtual ~Node() = default;
    virtual float loopLength() const = 0;
    // False once the target is gone; the node then ends quietly.
    virtual bool alive() const { return true; }
    // Reads the start values, when the node is first reached after its delay.
    virtual void begin() {}
    // Sets the property for progress p of a loop: 0 is the start value, 1 the end value.
    virtual void apply(float) {}
    // Moves to t seconds after the start; true once the end has been applied.
    virtual bool seek(float t);
    // Delay plus every loop (an endless one counts once).
    float fullLength() const;
    // Reached the end: marks it and runs the completion callback.
    void finish();

    float delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool realTime = false;
    bool paused = false;
    bool autoKill = true;
    bool inChain = false;
    bool begun = false;
    bool appliedAtOnce = false; // a zero-length tween set in the call that made it
    bool complete = false;      // reached its end; kept only when autoKill is off
    bool ended = false;         // killed, or completed and released
    float clock = 0;
    std::function<void()> onComplete;
};

} // namespace detail

// What tweens and chains share: a weak handle that reads as inactive once the thing has
// ended. Every call on an ended (or empty) handle does nothing.
class TweenHandle {
  public:
    // Not yet completed nor killed.
    bool active() const;
    bool isPlaying() const;
    void pause();
    void play();
    // Ends it where it is; its completion callback does not run.
    void kill();
    // `co_await t.untilDone();` resumes a timed sequence once the tween has completed or ended.
    WaitAwaiter untilDone() const;

  protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::Node> n) : node_(std::move(n)) {}
    detail::Node* node() const;
    std::weak_ptr<detail::Node> node_;
};

// A tween of one property. Settings apply to a tween that has not started yet; set them in
// the same statement that makes it (and before appending it to a chain).
class Tween : public TweenHandle {
  public:
    Tween() = default;
    Tween& onComplete(std::function<void()> fn);
    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    // count -1 loops for ever.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& setRelative(bool on = true);
    // Runs on real time: it keeps going while the time scale is 0.
    Tween& setRealTime(bool on = true);
    // With auto-kill off a completed tween stays, holding its end value, and can be restarted.
    Tween& setAutoKill(bool on);
    // From its first start value again (a completed tween too, when auto-kill is off).
    void restart();
    // Back to the start value, paused.
    void rewind();
    bool complete() const;

  private:
    friend class Tweener;
    friend class TweenChain;
    explicit Tween(std::weak_ptr<detail::Node> n) : TweenHandle(std::move(n)) {}
};

// Tweens, pauses and callbacks laid out on one clock. Steps are added before the chain
// first runs (the tweener's next update); steps added later are ignored. A step that is a
// zero-length tween applies when the chain reaches it. A tween with no target (an empty
// handle) adds nothing, not even its time. A tween that loops for ever keeps the chain
// running.
class TweenChain : public TweenHandle {
  public:
    TweenChain() = default;
    TweenChain& append(const Tween& tween);
    TweenChain& appendInterval(float seconds);
    TweenChain& appendCallback(std::function<void()> fn);
    TweenChain& insert(float at, const Tween& tween);
    TweenChain& insertCallback(float at, std::function<void()> fn);
    TweenChain& onComplete(std::function<void()> fn);
    TweenChain& setDelay(float seconds);
    TweenChain& setRealTime(bool on = true);
    float duration() const;

  private:
    friend class Tweener;
    explicit TweenChain(std::weak_ptr<detail::Node> n) : TweenHandle(std::move(n)) {}
};

} // namespace eng
