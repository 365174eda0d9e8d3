/*
 * Supplies the steps from which a picture scene builds its tween chain. prepare hides the panel
 * and sets the first picture, then advance moves index on, swaps the sprite and requests the one
 * after it. A skip pauses the scene's chain and closes the panel with a separate one.
 */
#include "game/level_ui/story_slideshow.h"
#include "engine/anim/tweener.h"
#include "engine/assets/assets.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level_ui/play_final_anim.h"
#include "game/level_ui/play_start_anim.h"

namespace game {

template <class T> void StorySlideshow::describeShared(eng::TypeBuilder<T>& t) {
    t.template field<eng::Ref<eng::Image>>("storyImage", &T::storyImage)
        .template field<eng::Ref<eng::Text>>("storyText", &T::storyText)
        .template field<eng::Ref<eng::Button>>("btnJump", &T::btnJump)
        .template field<std::vector<std::shared_ptr<eng::Sprite>>>("sprites", &T::sprites)
        .template field<eng::Ref<eng::Image>>("blackImage", &T::blackImage)
        .template field<eng::Ref<eng::Text>>("midText", &T::midText)
        .method("ClickBtnJump", &T::ClickBtnJump);
}

// The template's body is in this source file, so it is instantiated here for each scene; a further
// slideshow type needs its own line or it will not link.
template void StorySlideshow::describeShared(eng::TypeBuilder<PlayStartAnim>&);
template void StorySlideshow::describeShared(eng::TypeBuilder<PlayFinalAnim>&);

void StorySlideshow::prepare() {
    animCanvas = object().get<eng::CanvasGroup>();
    if (animCanvas) animCanvas->alpha = 0;
    if (btnJump) btnJump->onClick.addListener(this, [this] { ClickBtnJump(); });
    if (blackImage) blackImage->color.a = 0;
    if (midText) midText->text.clear();
    if (!sprites.empty() && storyImage) storyImage->sprite = sprites[0];
    drawNextAhead();
}

void StorySlideshow::drawNextAhead() {
    size_t next = static_cast<size_t>(index) + 1;
    if (next < sprites.size() && sprites[next]) world().assets().drawAhead(sprites[next]->file);
}

void StorySlideshow::advance(bool resetScale) {
    // Stops at the last picture: with ten sprites index never passes 9. An empty list also returns
    // here, before sprites is indexed.
    if (index + 1 >= static_cast<int>(sprites.size())) return;
    ++index;
    if (!storyImage) return;
    storyImage->sprite = sprites[static_cast<size_t>(index)];
    if (resetScale) storyImage->object().localScale = {1, 1, 1};
    drawNextAhead();
}

void StorySlideshow::fadeOutAndClose() {
    eng::Tweener& tw = world().tweens();
    eng::Ref<eng::Object> panel(&object());
    tw.chain().append(tw.fade(animCanvas.get(), 0, 1)).appendCallback([panel] {
        if (panel) panel->setActive(false);
    });
}

std::function<void()> StorySlideshow::guarded(std::function<void()> step) {
    // The step may capture a plain this, so the reference is tested before the step runs.
    eng::Ref<eng::Behaviour> self(this);
    return [self, step = std::move(step)] {
        if (self) step();
    };
}

void StorySlideshow::ClickBtnJump() {
    // Paused first, or the scene's own fades could work against the closing fade on the same
    // canvas. The button is then disabled so a second tap does not start another fade.
    mySequence.pause();
    if (btnJump) btnJump->interactable = false;
    fadeOutAndClose();
}

} // namespace game
