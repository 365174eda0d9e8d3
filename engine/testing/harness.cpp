/*
 * Advances a world frame by frame for scripted tests.
 */
#include "engine/testing/harness.h"

namespace eng {

WorldConfig Harness::defaults() {
    WorldConfig c;
#ifdef GD_ASSET_DIR
    c.assetRoot = GD_ASSET_DIR;
#endif
    c.seed = 12345;
    c.echoLog = false;
    return c;
}

Harness::Harness(WorldConfig config) : world_(std::move(config)) {}

void Harness::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        world_.frame(dt);
}

void Harness::run(float scaledSeconds, float dt) {
    double end = world_.time().time + scaledSeconds;
    // The 1e-9 slack keeps rounding from costing an extra frame; a zero time scale ends the loop,
    // as scaled time would stand still.
    do {
        world_.frame(dt);
    } while (world_.time().time + 1e-9 < end && world_.time().timeScale > 0);
}

void Harness::tap(Vec2 screen) {
    press(screen);
    step();
    release(screen);
    step();
}

} // namespace eng
