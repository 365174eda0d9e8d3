#pragma once
#include "engine/anim/tween.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include <functional>
#include <memory>
#include <vector>

namespace game {

// What the opening and the closing picture scenes share: a full-screen panel with a
// picture, a subtitle, a black cover with a caption and a skip button, played once as a
// sequence on the tweener when the panel first becomes active.
class StorySlideshow : public eng::Behaviour {
  public:
    eng::Ref<eng::CanvasGroup> animCanvas;
    eng::Ref<eng::Image> storyImage;
    eng::Ref<eng::Text> storyText;
    eng::Ref<eng::Button> btnJump;
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    eng::Ref<eng::Image> blackImage;
    eng::Ref<eng::Text> midText;
    int index = 0;
    eng::TweenChain mySequence;

    // The fields both slideshows author.
    template <class T> static void describeShared(eng::TypeBuilder<T>& t);

    virtual void ClickBtnJump();

  protected:
    // The first step of both scenes: hidden panel, skip bound, clear cover, first picture.
    void prepare();
    // The next picture, when there is one.
    void advance(bool resetScale);
    // The next picture, for the renderer to decode while this one shows.
    void drawNextAhead();
    // Fades the panel out over a second and puts it away.
    void fadeOutAndClose();
    // A sequence step that is dropped once this scene is gone with its level.
    std::function<void()> guarded(std::function<void()> step);
};

} // namespace game
