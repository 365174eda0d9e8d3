#pragma once
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event.h"

namespace eng {

// A scroll view: dragging it, or turning the wheel over it, moves its content inside its
// viewport along the axes it allows. Elastic content springs back inside the viewport after a
// drag, clamped content never leaves it, and with inertia released content glides on, slowing
// by decelerationRate per second. The normalized position is 0..1 per axis (0 = left / bottom,
// 1 = right / top). Its drag, begin, end and wheel calls are ordinary pointer handlers, so other
// behaviours on the same object receive them too; a subclass may change how the wheel scrolls.
// Bounds are measured in the viewport's space (the view's own rectangle when viewport is unset);
// movements run in late ticks on real time.
class ScrollRect : public Behaviour,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    static void describe(TypeBuilder<ScrollRect>& t);
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds, roughly, of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UiEvent<Vec2> onValueChanged; // the normalized position, after it changed

    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition();
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition();
    void setVerticalNormalizedPosition(float v);

    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    // Re-measures the viewport and the content.
    void updateBounds();
    // Moves the content along the allowed axes, without clamping.
    void setContentAnchoredPosition(Vec2 p);
    RectTransform* viewRect() const;

    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onScroll(const PointerEventData& e) override;
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void lateTick() override;

  protected:
    // How far the content must move (from its position shifted by delta) to be back inside.
    Vec2 calculateOffset(Vec2 delta) const;

  private:
    void setNormalized(int axis, float v);
    float normalized(int axis);
    void updateScrollbars(Vec2 offset);

    Rect viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vec2 velocity_, prevPosition_, pointerStart_, contentStart_;
    bool dragging_ = false;
};

} // namespace eng
