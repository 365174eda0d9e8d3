/*
 * Drives one lazily made tween through play, pause, stop and discard, with make() supplied by the
 * derived component.
 */
#include "engine/anim/authored_tween.h"

namespace eng {

void AuthoredTween::onStarted() {
    if (autoPlay && !made_) play();
}

void AuthoredTween::onDestroyed() {
    tween_.kill();
}

void AuthoredTween::play() {
    if (discarded_) return;
    if (tween_.complete()) {
        tween_.restart();
    } else if (tween_.active()) {
        tween_.play();
    } else if (!made_) {
        // Never reset, so make() runs at most once; a tween that is neither complete nor active is
        // not made again by play().
        made_ = true;
        tween_ = make();
        tween_.setDelay(delay)
            .setLoops(loops, loopType)
            .setRealTime(realTime)
            .setAutoKill(autoKill);
    }
}

void AuthoredTween::pause() {
    tween_.pause();
}

void AuthoredTween::stop() {
    tween_.rewind();
}

void AuthoredTween::restart() {
    if (!discarded_) tween_.restart();
}

void AuthoredTween::discard() {
    discarded_ = true;
    tween_.kill();
}

} // namespace eng
