#pragma once

namespace eng {

// Clocks of the frame loop. Scaled time stands still at time scale 0; real time never does.
struct Time {
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrame = 1.0f / 3.0f;

    float timeScale = 1;
    float deltaTime = 0;         // scaled; reads as the fixed step inside a fixed tick
    float unscaledDeltaTime = 0; // real
    double time = 0;             // scaled seconds since start
    double realtime = 0;         // real seconds since start
    long frameCount = 0;
    bool inFixedStep = false;

    // Brings the time scale from 0 back to 1 over `seconds` of real time, slowly at first (the
    // square of the part gone by), so whoever has just closed a pausing panel has a moment
    // before the game runs at full speed. Any other write of the time scale meanwhile (a panel
    // pausing again, a level switch setting 1) ends the ease where it stands.
    void easeIn(float seconds) {
        easing_ = seconds > 0;
        easeSeconds_ = seconds;
        easeElapsed_ = 0;
        timeScale = easing_ ? 0 : 1;
        written_ = timeScale;
    }
    bool easingIn() const { return easing_ && timeScale == written_; }
    // The frame calls this with its real time, before it scales its delta.
    void advanceEase(float realDelta) {
        if (!easingIn()) {
            easing_ = false;
            return;
        }
        easeElapsed_ += realDelta;
        float part = easeElapsed_ >= easeSeconds_ ? 1 : easeElapsed_ / easeSeconds_;
        timeScale = part * part;
        written_ = timeScale;
        if (part >= 1) easing_ = false;
    }

  private:
    bool easing_ = false;
    float easeSeconds_ = 0, easeElapsed_ = 0, written_ = 1;
};

} // namespace eng
