#include "engine/anim/path_animation.h"
#include "engine/anim/tweener.h"
#include "engine/world/world.h"

namespace eng {

Tween PathAnimation::make() {
    PathOptions options{pathType, closed, local, orientToPath};
    return world().tweens().path(&object(), waypoints, duration, options).setEase(ease);
}

} // namespace eng
