#include "game/level_ui/story_slideshow.h"
#include "engine/anim/tweener.h"
#include "engine/core/world.h"

namespace game {

void StorySlideshow::prepare() {
    animCanvas = object().get<eng::CanvasGroup>();
    if (animCanvas) animCanvas->alpha = 0;
    if (btnJump) btnJump->onClick.addListener(this, [this] { ClickBtnJump(); });
    if (blackImage) blackImage->color.a = 0;
    if (midText) midText->text.clear();
    if (!sprites.empty() && storyImage) storyImage->sprite = sprites[0];
}

void StorySlideshow::advance(bool resetScale) {
    if (index + 1 >= static_cast<int>(sprites.size())) return;
    ++index;
    if (!storyImage) return;
    storyImage->sprite = sprites[static_cast<size_t>(index)];
    if (resetScale) storyImage->object().localScale = {1, 1, 1};
}

void StorySlideshow::fadeOutAndClose() {
    eng::Tweener& tw = world().tweens();
    eng::Ref<eng::Object> panel(&object());
    tw.sequence().append(tw.fade(animCanvas.get(), 0, 1)).appendCallback([panel] {
        if (panel) panel->setActive(false);
    });
}

std::function<void()> StorySlideshow::guarded(std::function<void()> step) {
    eng::Ref<eng::Behaviour> self(this);
    return [self, step = std::move(step)] {
        if (self) step();
    };
}

void StorySlideshow::ClickBtnJump() {
    mySequence.pause();
    if (btnJump) btnJump->interactable = false;
    fadeOutAndClose();
}

} // namespace game
