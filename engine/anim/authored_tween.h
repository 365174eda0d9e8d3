#pragma once
#include "engine/anim/tween.h"
#include "engine/base/behaviour.h"

namespace eng {

// What the authored tween components share: timing fields and play, pause, stop, discard.
// The tween is made when first played: at start with autoPlay, else on the first play().
class AuthoredTween : public Behaviour {
  public:
    float duration = 1;
    float delay = 0;
    int loops = 1; // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    bool realTime = false; // keeps running while the time scale is 0
    bool autoPlay = true;
    // Off: once complete it holds its end value and play() runs it again from the start.
    bool autoKill = true;

    // Starts it, or resumes it when paused or stopped.
    void play();
    void pause();
    // Back to the start value, paused; play() runs it from there.
    void stop();
    void restart();
    // Ends it for good: later plays do nothing.
    void discard();
    bool isPlaying() const { return tween_.isPlaying(); }
    const Tween& tween() const { return tween_; }

    void onStarted() override;
    void onDestroyed() override;

  protected:
    virtual Tween make() = 0;

  private:
    Tween tween_;
    bool made_ = false, discarded_ = false;
};

// Registers the shared fields and methods on a component type derived from AuthoredTween.
template <class T> void authoredTweenFields(TypeBuilder<T>& b) {
    b.field("duration", static_cast<float T::*>(&T::duration))
        .field("delay", static_cast<float T::*>(&T::delay))
        .field("loops", static_cast<int T::*>(&T::loops))
        .field("loopType", static_cast<LoopType T::*>(&T::loopType))
        .field("realTime", static_cast<bool T::*>(&T::realTime))
        .field("autoPlay", static_cast<bool T::*>(&T::autoPlay))
        .field("autoKill", static_cast<bool T::*>(&T::autoKill))
        .method("Play", static_cast<void (T::*)()>(&T::play))
        .method("Pause", static_cast<void (T::*)()>(&T::pause))
        .method("Stop", static_cast<void (T::*)()>(&T::stop))
        .method("Restart", static_cast<void (T::*)()>(&T::restart))
        .method("Discard", static_cast<void (T::*)()>(&T::discard));
}

} // namespace eng
