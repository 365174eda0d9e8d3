#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"

namespace eng {

class Scene;

// An orthographic camera looking down the depth axis. The view is 2 × orthographicSize world
// units tall and as wide as the screen's aspect makes it; its centre is the object's position
// (so shaking the object shakes the view). The camera does not turn.
class Camera : public Behaviour {
  public:
    static void describe(TypeBuilder<Camera>& t);
    float orthographicSize = 5;
    // At least this many units each side of the centre stay in view: on a screen too narrow for
    // them the view widens (and grows taller) instead of cropping. 0: no such width.
    float minHalfWidth = 0;
    Color backgroundColor{0.02f, 0.02f, 0.07f, 1};
    bool isMain = true;
    // The post-processing stack: bloom is one of its effects, and switching the stack off
    // switches every effect off.
    bool postProcessingEnabled = true;
    bool bloom = false;

    bool bloomActive() const { return postProcessingEnabled && bloom; }
    void switchEffectsOff() { postProcessingEnabled = false; }

    // The first active, enabled camera marked main, in scene order; null when there is none.
    static Camera* main(const Scene& scene);

    // Screen pixels (origin top left, y down) of the world's current screen size.
    float pixelsPerUnit() const;
    float pixelsPerUnit(Vec2 target) const;
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screen, float z = 0) const;
    // Half the view's width and height in world units.
    Vec2 halfExtents() const;
};

} // namespace eng
