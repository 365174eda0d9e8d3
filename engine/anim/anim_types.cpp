/*
 * Adds the animation components to the shared type registry under the names authored data gives as
 * their type; a static flag lets only the first call register them.
 */
#include "engine/anim/anim_types.h"
#include "engine/anim/letter_animator.h"
#include "engine/anim/path_animation.h"
#include "engine/anim/timeline_player.h"
#include "engine/anim/tween_animation.h"
#include "engine/assets/fields.h"

namespace eng {

void registerAnimTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::get();
    r.add<TweenAnimation>("TweenAnimation");
    r.add<PathAnimation>("PathAnimation");
    r.add<LetterAnimator>("LetterAnimator");
    r.add<TimelinePlayer>("TimelinePlayer");
}

} // namespace eng
