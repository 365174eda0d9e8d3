/*
 * Builds one tween chain at start: the panel fades in, each later picture is swapped in while the
 * image is fully transparent, and at the end the panel fades out and is switched off.
 */
#include "game/level_ui/play_start_anim.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"

namespace game {

void PlayStartAnim::describe(eng::TypeBuilder<PlayStartAnim>& t) {
    describeShared(t);
}

void PlayStartAnim::onStarted() {
    prepare();
    eng::Tweener& tw = world().tweens();
    mySequence = tw.chain();
    mySequence.append(tw.fade(animCanvas.get(), 1, 1)).appendInterval(0.5f);
    for (size_t i = 1; i < sprites.size(); ++i) {
        mySequence.append(tw.fade(storyImage.get(), 0, 0.5f))
            .appendCallback(guarded([this] { advance(true); }))
            .append(tw.fade(storyImage.get(), 1, 0.5f))
            .appendInterval(2);
    }
    // The last step tests this reference before using it, as the panel may be gone by the time the
    // chain ends.
    eng::Ref<eng::Object> panel(&object());
    mySequence.append(tw.fade(animCanvas.get(), 0, 1)).appendCallback([panel] {
        if (panel) panel->setActive(false);
    });
}

} // namespace game
