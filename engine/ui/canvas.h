#pragma once
#include "engine/base/behaviour.h"
#include "engine/ui/rect.h"

namespace eng {

// A screen overlay. Its rectangle is the whole screen; canvas units are the reference size
// 2560 × 1440 scaled to the screen keeping their aspect, so that the reference area always fits
// (the scale factor is the smaller of width ÷ 2560 and height ÷ 1440) and the spare room on a
// wider or taller screen goes to the anchors. A 4:3 screen is 2560 × 1920 units, 16:9 is
// 2560 × 1440, 21:9 is 3360 × 1440.
//
// Canvases at the top of a tree are drawn in sortingOrder (higher on top; equal orders in scene
// order, later on top). A canvas below another canvas is laid out and drawn as a plain element
// of the outer one. The canvas keeps its object at the centre of the screen with no turn or
// scale, and gives it a RectTransform when it has none.
class Canvas : public Behaviour {
  public:
    static void describe(TypeBuilder<Canvas>& t);
    static constexpr Vec2 kReferenceSize{2560, 1440};
    int sortingOrder = 0;

    float scaleFactor() const;
    // Size in canvas units.
    Vec2 size() const;
    // Where the canvas lies on the screen, in pixels (origin top left): the whole screen.
    Rect screenRect() const;
    // Whether no canvas lies above this one.
    bool isRootCanvas() const;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
};

// A UI group: fades everything below it and switches its input. Alpha multiplies down the tree;
// a group that is not interactable makes every widget below it not interactable; a group that
// does not block raycasts lets presses through to whatever lies under its elements. A disabled
// group has no effect.
class CanvasGroup : public Behaviour {
  public:
    static void describe(TypeBuilder<CanvasGroup>& t);
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the drawing and the pointer hits of everything below it to its rectangle (a scroll
// view's viewport).
class RectMask : public Behaviour {};

// The UI group rules as seen from one object (the object's own groups included).
float groupAlpha(const Object& o);
bool groupsInteractable(const Object& o);
bool groupsBlockRaycasts(const Object& o);
// The top-level canvas the object is drawn on, or null.
Canvas* rootCanvas(const Object& o);

} // namespace eng
