#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/object.h"
#include "engine/base/ref.h"
#include "engine/ui/rect.h"
#include <array>
#include <optional>

namespace eng {

// A UI element's rectangle, laid out in its parent's rectangle, in canvas units.
//
// The anchors pick a region of the parent's rectangle (fractions 0..1 per axis); the element is
// that region's size plus sizeDelta, and its pivot (a fraction of the element) sits
// anchoredPosition away from the anchors' reference point. Equal anchors pin the element to one
// point of the parent; anchors 0 and 1 stretch it with the parent.
//
// Positions: the world position of a UI object is its pivot in canvas coordinates — origin at the
// screen's lower-left corner, y up, in canvas units (screen pixels ÷ the canvas scale factor).
// The layout writes the object's local x and y from anchoredPosition (z is left alone), so
// object().position() reads canvas coordinates. Moving the object through its transform
// (setPosition, localPosition, a tween) works too: the move is read back into anchoredPosition
// the next time the element is laid out. Every query below lays the element out first; the UI
// system lays out every canvas at the start of each frame and of each fixed step.
class RectTransform : public Behaviour {
  public:
    static void describe(TypeBuilder<RectTransform>& t);
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The rectangle in the element's own space, whose origin is the pivot.
    Rect rect() { return sync(); }
    Vec2 size() { return rect().size(); }
    // Sets the size along one axis without touching the anchors.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    // Corners in canvas coordinates: lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> worldCorners();
    // The smallest canvas-aligned rectangle around the corners.
    Rect worldRect();
    // Whether a point in canvas coordinates lies on the element (its turn and scale respected).
    bool containsCanvasPoint(Vec2 p);

    // Lays the element out (its parents first) and returns its rectangle.
    Rect sync();

    // While a Pass lives (the UI system laying out or searching every canvas, when nothing else
    // runs) each element is laid out once.
    class Pass {
      public:
        Pass() {
            if (depth_++ == 0) ++pass_;
        }
        ~Pass() { --depth_; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
    };

  private:
    Rect parentRect();
    bool isCanvasRoot();
    Rect syncCanvasRoot();
    Rect syncElement();

    void placeInTree();
    // Whether this is a canvas's own rectangle, and its parent's rectangle, as of the stamp:
    // both are asked at every layout.
    SceneStamp placedStamp_;
    bool canvasRoot_ = false;
    RectTransform* parent_ = nullptr;
    bool synced_ = false;
    Vec2 lastLocal_, lastRef_, lastAnchored_;
    Ref<Object> lastParent_;
    unsigned syncedPass_ = 0;
    Rect rect_;
    static inline unsigned pass_ = 0;
    static inline int depth_ = 0;
};

// A screen point (pixels, origin top left) on the plane of the element's rectangle, in the
// element's own space (origin at the pivot). Nothing when the element is not in a world or is
// scaled flat.
std::optional<Vec2> screenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screenPoint);
// The same point in canvas coordinates (z of the element).
std::optional<Vec3> screenPointToWorldPointInRectangle(RectTransform& rect, Vec2 screenPoint);
bool rectangleContainsScreenPoint(RectTransform& rect, Vec2 screenPoint);

} // namespace eng
