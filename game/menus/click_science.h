#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
} // namespace eng

namespace game {

// A science button of a chapter planet: its text, hidden at first, fades in on a press and the
// button lights up.
class ClickScience : public eng::Behaviour {
  public:
    eng::Ref<eng::Text> textTrans;
    eng::Ref<eng::CanvasGroup> textCanvas;
    eng::Ref<eng::Image> selectedImage;

    void ShowTextBox();
    void onCreated() override;
};

} // namespace game
