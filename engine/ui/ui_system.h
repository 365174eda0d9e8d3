#pragma once
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/ref.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"
#include <vector>

namespace eng {

class Scene;
class Input;
class Canvas;
class Graphic;
class UiTriggerBox;
class ContentSizeFitter;
class RectTransform;

// One graphic to draw, in order (later ones on top). `clip` (canvas coordinates) is where the
// rect masks above it let it show, when `clipped`.
struct UiDrawItem {
    Graphic* graphic;
    Canvas* canvas;
    bool clipped;
    Rect clip;
};

// The UI model's server: canvas scaling, layout, pointer routing and the UI trigger boxes.
//
// Pointer routing (at the start of each frame, before started hooks): each queued pointer event
// is raycast against the graphics that are raycast targets, topmost first in draw order (canvases
// by sortingOrder, later siblings on top), skipping inactive objects, disabled graphics, points
// outside rect masks and graphics below a UI group that does not block raycasts. From the hit
// object up, the nearest object with a handler of the event's kind gets it (see pointer.h).
// A press goes to the pointer-down handler; the release goes to that same object (wherever it
// happens), and is a click for the click handler found at the press when the release hits it or
// a child of it. Once the pointer moves more than 10 pixels from where it went down (at once for
// sliders and scrollbars), the drag handler found at the press gets begin, move and, on
// release, end; a drag cancels the click, and the pressed object, when it is not the dragged
// one, is told of the release then. A release away from the last move counts as a move there
// first. Wheel events go to the scroll handler under the pointer's latest position. Input itself
// is not consumed: game code still sees every press.
class UiSystem {
  public:
    static constexpr float kDragThreshold = 10; // pixels

    explicit UiSystem(Scene& scene);
    ~UiSystem();
    void handleInput(const Input& input);
    // Evaluates the UI trigger boxes (after laying the canvases out).
    void fixedStep();
    // Fits and lays out every canvas; the front end calls it before drawing.
    void layout();

    // Canvas scaling for the world's screen size (see Canvas).
    float scaleFactor() const;
    Vec2 canvasSize() const;
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;

    // Active top-level canvases in draw order.
    std::vector<Canvas*> canvases() const;
    void canvases(std::vector<Canvas*>& out) const;
    // Active, enabled graphics of every canvas in draw order.
    std::vector<UiDrawItem> drawList() const;
    // The topmost graphic a press at this screen point would hit, or null.
    Graphic* raycast(Vec2 screen) const;
    // The press in progress (pressed and dragging), or the last one.
    const PointerEventData& pointer() const { return pointer_; }

    // Delivers the exits of a box being switched off.
    void endOverlaps(UiTriggerBox& box);
    // Boxes register while they are active and enabled, so a step without any costs nothing.
    void trackBox(UiTriggerBox& box, bool on);
    void trackCanvas(Canvas& canvas, bool on);

  private:
    void press(Vec2 p);
    void move(Vec2 p);
    void release(Vec2 p);
    void wheel(Vec2 p, Vec2 delta);

    struct Overlap {
        Ref<UiTriggerBox> a, b;
    };
    // What a canvas lays out, as of the scene stamp it was gathered at.
    struct CanvasLayout {
        const Canvas* canvas;
        std::vector<ContentSizeFitter*> fitters; // parents before children
        std::vector<RectTransform*> rects;
    };
    CanvasLayout& layoutOf(Canvas& canvas);
    const std::vector<UiTriggerBox*>& liveBoxes();

    Scene& scene_;
    PointerEventData pointer_;
    bool down_ = false;
    Ref<Object> downTarget_, clickTarget_, dragTarget_;
    std::vector<Overlap> overlaps_;
    std::vector<Ref<UiTriggerBox>> boxes_; // in the order they were switched on
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> laidOut_;
    // Layout and the trigger boxes run twice a frame or more in a scene that rarely changes:
    // what they walk the tree for is kept until it does.
    SceneStamp layoutStamp_, boxesStamp_;
    std::vector<CanvasLayout> layouts_;
    std::vector<UiTriggerBox*> liveBoxes_; // active, enabled, in scene order
    bool boxesChanged_ = true;
};

} // namespace eng
