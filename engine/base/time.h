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
};

} // namespace eng
