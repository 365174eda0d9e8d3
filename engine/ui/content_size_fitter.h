#pragma once
#include "engine/base/behaviour.h"

namespace eng {

// Sizes its element to what it holds: the preferred size of a text label on the same object,
// or else the room its active children's rectangles take, measured from the element's top edge
// down and from its left edge right (so children are best anchored at the top left). The anchors
// stay; sizeDelta changes. It fits after every frame's ticks and whenever fit() is called.
class ContentSizeFitter : public Behaviour {
  public:
    static void describe(TypeBuilder<ContentSizeFitter>& t);
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Fits now: width first, so a wrapping label's height follows its new width.
    void fit();

    void onCreated() override;
    void lateTick() override { fit(); }

  private:
    float preferred(bool horizontal);
};

} // namespace eng
