/*
 * Turns the authored path fields into a tween from the scene's Tweener.
 */
#include "engine/anim/path_animation.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/base/scene.h"

namespace eng {

void PathAnimation::describe(TypeBuilder<PathAnimation>& t) {
    t.field("waypoints", &PathAnimation::waypoints)
        .field("local", &PathAnimation::local)
        .field("pathType", &PathAnimation::pathType)
        .field("closed", &PathAnimation::closed)
        .field("orientToPath", &PathAnimation::orientToPath)
        .field("ease", &PathAnimation::ease);
    // Adds the timing fields and the play methods shared with the other authored tweens.
    authoredTweenFields(t);
}

Tween PathAnimation::make() {
    // Filled by position, so the order must match the members of PathOptions.
    PathOptions options{pathType, closed, local, orientToPath};
    return scene().server<Tweener>().path(&object(), waypoints, duration, options).setEase(ease);
}

} // namespace eng
