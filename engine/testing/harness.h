#pragma once
#include "engine/world/world.h"
#include <string>

namespace eng {

// Drives a world the way tests need it: fixed frame time, fixed seed, no window, no sound
// device, scripted pointer and back key.
class Harness {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit Harness(WorldConfig config = defaults());
    static WorldConfig defaults();

    World& world() { return world_; }
    void step(int frames = 1, float dt = kFrame);
    // Steps until `scaledSeconds` of scaled time have passed (at least one frame).
    void run(float scaledSeconds, float dt = kFrame);
    void press(Vec2 screen) { world_.input().press(screen); }
    void release(Vec2 screen) { world_.input().release(screen); }
    void move(Vec2 screen) { world_.input().move(screen); }
    // A press and release on the same spot across two frames.
    void tap(Vec2 screen);
    void back() { world_.input().back(); }
    const std::vector<std::string>& logLines() { return world_.log().lines(); }
    bool logged(const std::string& line) { return world_.log().contains(line); }

  private:
    World world_;
};

} // namespace eng
