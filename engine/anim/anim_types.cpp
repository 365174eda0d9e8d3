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

    auto tween = r.add<TweenAnimation>("TweenAnimation");
    tween.field("kind", &TweenAnimation::kind)
        .field("endValue", &TweenAnimation::endValue)
        .field("endFloat", &TweenAnimation::endFloat)
        .field("endColor", &TweenAnimation::endColor)
        .field("ease", &TweenAnimation::ease)
        .field("relative", &TweenAnimation::relative);
    authoredTweenFields(tween);

    auto path = r.add<PathAnimation>("PathAnimation");
    path.field("waypoints", &PathAnimation::waypoints)
        .field("local", &PathAnimation::local)
        .field("pathType", &PathAnimation::pathType)
        .field("closed", &PathAnimation::closed)
        .field("orientToPath", &PathAnimation::orientToPath)
        .field("ease", &PathAnimation::ease);
    authoredTweenFields(path);

    r.add<LetterAnimator>("LetterAnimator")
        .field("text", &LetterAnimator::text)
        .field("letterDelay", &LetterAnimator::letterDelay)
        .field("letterDuration", &LetterAnimator::letterDuration)
        .field("startScale", &LetterAnimator::startScale)
        .field("autoPlay", &LetterAnimator::autoPlay)
        .field("playOnEnable", &LetterAnimator::playOnEnable)
        .method("Play", &LetterAnimator::play);

    r.add<TimelinePlayer>("TimelinePlayer")
        .field("timeline", &TimelinePlayer::timeline)
        .field("playOnAwake", &TimelinePlayer::playOnAwake)
        .field("wrapMode", &TimelinePlayer::wrapMode)
        .method("Play", &TimelinePlayer::play)
        .method("Pause", &TimelinePlayer::pause)
        .method("Stop", &TimelinePlayer::stop);
}

} // namespace eng
