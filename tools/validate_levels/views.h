#pragma once
// The level's view as the main camera frames it at a screen size, after one frame there.
#include "engine/base/math.h"
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace levelcheck {

struct View {
    std::string aspect; // "16:9", "4:3"
    eng::Vec2 centre, half;
};

// Frames the world once at 1280x720 and once at 1024x768 (the last one stays set); `each` is
// called at each size with the camera's view, before the next size is set.
template <class F> void ForEachView(eng::World& world, F each);

// The sizes the views are taken at.
struct ScreenSize {
    const char* aspect;
    float w, h;
};
inline constexpr ScreenSize kScreens[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}};

// Frames the world at the size and reads the main camera; false when there is no camera.
bool FrameAt(eng::World& world, const ScreenSize& size, View& out);

template <class F> void ForEachView(eng::World& world, F each) {
    for (const ScreenSize& s : kScreens) {
        View v;
        if (FrameAt(world, s, v)) each(v);
    }
}

} // namespace levelcheck
