#pragma once
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/ref.h"

namespace eng {

// What a pointer handler is told. Positions are screen pixels with the origin at the top left,
// as Input gives them.
struct PointerEventData {
    Vec2 position;
    Vec2 delta;          // since the previous pointer event
    Vec2 pressPosition;  // where the pointer went down
    Vec2 scrollDelta;    // the wheel's motion (scroll events only); y > 0 is away from the user
    Ref<Object> pressed; // the element that took the press, if any
    Ref<Object> hit;     // the topmost raycast target under the pointer, if any
    bool dragging = false;
};

// Behaviours take pointer events by implementing these. An event goes to the nearest object,
// from the topmost raycast target under the pointer up through its parents, that has an active
// behaviour implementing the event's interface; every such behaviour on that object receives it,
// in the order they were added.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};

// Told on release by the element that took the press, wherever the release is.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& e) = 0;
};

// A press and a release on the same element (or a child of it) without a drag in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& e) = 0;
};

// An object "takes drags" when it implements DragHandler. The begin and end calls go to the
// same object as the moves.
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& e) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& e) = 0;
    // False for widgets that follow the pointer from its first move (sliders, scrollbars).
    virtual bool usesDragThreshold() const { return true; }
};

class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& e) = 0;
};

// Mouse wheel over the element.
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(const PointerEventData& e) = 0;
};

} // namespace eng
