#include "engine/anim/path_animation.h"
#include "engine/anim/tweener.h"
#include "engine/base/scene.h"

namespace eng {

Tween PathAnimation::make() {
    PathOptions options{pathType, closed, local, orientToPath};
    return scene().server<Tweener>().path(&object(), waypoints, duration, options).setEase(ease);
}

} // namespace eng
