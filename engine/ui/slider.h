#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value 0..1 set by pressing or dragging along the widget. The fill rectangle, when set, is
// stretched from the start to the value; the handle rectangle is anchored at the value. The
// pointer is measured along the handle's parent (or else the fill's parent, or else the slider
// itself).
class Slider : public Selectable, public DragHandler {
  public:
    static void describe(TypeBuilder<Slider>& t);
    float value = 0; // the authored start; change it through setValue
    BarDirection direction = BarDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    // Clamped to 0..1; listeners hear of a change only.
    void setValue(float v, bool notify = true);

    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    bool usesDragThreshold() const override { return false; }
    void onEnabled() override;

  private:
    void follow(Vec2 screen);
    void place();
};

// A handle of `size` (0..1 of the track) at `value` (0..1) along the track; dragging it, or
// pressing the track, moves the value. Scroll views drive and follow their scrollbars.
class Scrollbar : public Selectable, public DragHandler {
  public:
    static void describe(TypeBuilder<Scrollbar>& t);
    float value = 0;
    float size = 0.2f;
    BarDirection direction = BarDirection::LeftToRight;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    void setValue(float v, bool notify = true);
    void setSize(float s);

    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    bool usesDragThreshold() const override { return false; }
    void onEnabled() override;

  private:
    void follow(Vec2 screen);
    void place();
};

} // namespace eng
