#pragma once
#include "engine/anim/ease.h"
#include "engine/anim/timeline.h"
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include <functional>
#include <memory>

namespace eng {

// What a timeline does at its end: hold the last frame (still playing), start over, or stop.
enum class WrapMode { Hold, Loop, None };

template <> struct EnumNames<WrapMode> {
    static constexpr std::pair<WrapMode, const char*> table[] = {
        {WrapMode::Hold, "hold"}, {WrapMode::Loop, "loop"}, {WrapMode::None, "none"}};
};

// Plays an authored timeline (format in timeline.h; files under "Timelines/") on scaled time.
// It advances in the late ticks of the frames in which it is playing; playing from the stop
// applies the timeline's start inside the call.
class TimelinePlayer : public Behaviour {
  public:
    static void describe(TypeBuilder<TimelinePlayer>& t);
    enum class State { Stopped, Playing, Paused };

    std::shared_ptr<TextAsset> timeline;
    bool playOnAwake = false;
    WrapMode wrapMode = WrapMode::Hold;
    // Runs when playback reaches the end (with Hold and None; a loop never ends).
    std::function<void()> onFinished;

    // Starts a stopped timeline from 0, resumes a paused one, leaves a playing one alone: it
    // may be asked every frame, and play-then-pause every frame holds it where it is.
    void play();
    void pause();
    // Back to 0, stopped. What the timeline set stays as it is.
    void stop();
    State state() const { return state_; }
    bool isPlaying() const { return state_ == State::Playing; }
    float time() const { return time_; }
    float duration();

    void onCreated() override;
    void lateTick() override;

  private:
    const Timeline& data();
    void advance(float dt);
    // Sets every track for time t and fires the events up to t; false when an event stopped
    // or restarted the timeline.
    bool evaluate(float t);
    void applyTrack(const Timeline::Track& track, Object& o, float t);
    void fire(const Timeline::Event& e);
    Object* resolve(const std::string& path);
    void complain(const std::string& what);

    State state_ = State::Stopped;
    float time_ = 0;
    float firedUpTo_ = -1; // events at or before this time have fired in this pass
    bool finishedSent_ = false;
    unsigned generation_ = 0; // counts starts and stops, so events can tell they were cut off
    Timeline data_;
    std::shared_ptr<TextAsset> parsed_; // the asset data_ was read from
    std::vector<bool> missing_;         // tracks whose object could not be found, already reported
};

} // namespace eng
