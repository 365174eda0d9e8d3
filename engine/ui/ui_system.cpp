/*
 * Runs the UI of one scene: it converts between screen and canvas space, lays canvases out, lists
 * graphics in draw order, routes pointer events and tells trigger boxes about overlaps. Hit
 * testing walks the draw list backwards, so drawing and picking agree on what is on top. A press
 * stores its down, click and drag targets, and later moves and the release work from those rather
 * than searching again. Layout and box lists are cached against the scene stamp, and both input
 * handling and the fixed step lay out before they measure anything.
 */
#include "engine/ui/ui_system.h"
#include "engine/base/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/trigger_box.h"
#include <algorithm>

namespace eng {

namespace {

// The nearest object from `from` up with an active behaviour implementing H.
template <class H> Object* handlerTarget(Object* from) {
    // The search starts at `from` itself; a null `from`, as when the pointer hits nothing, skips
    // the loop and gives null.
    for (Object* o = from; o; o = o->parent())
        for (auto& b : o->behaviours())
            if (b->activeAndEnabled() && detail::as<H>(b.get())) return o;
    return nullptr;
}

// Calls every active behaviour of `target` that implements H. By index over the ones there
// now: a call may add a behaviour (not told), and none is removed before the frame ends.
template <class H, class F> void deliver(Object* target, F call) {
    if (!target || !target->activeInScene()) return;
    const auto& all = target->behaviours();
    // The state is tested just before each call, so a handler that disables a later behaviour also
    // keeps it from being told.
    for (size_t i = 0, n = all.size(); i < n; ++i) {
        Behaviour* b = all[i].get();
        if (H* h = detail::as<H>(b); h && b->activeAndEnabled()) call(*h);
    }
}

bool usesThreshold(Object* target) {
    // One active drag handler that declines the threshold makes the drag start at once for the
    // whole object, since the answers are combined with "and".
    bool uses = true;
    for (auto& b : target->behaviours())
        if (auto* h = detail::as<DragHandler>(b.get()); h && b->activeAndEnabled())
            uses = uses && h->usesDragThreshold();
    return uses;
}

Object* objectOf(Graphic* g) {
    return g ? &g->object() : nullptr;
}

} // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {}
UiSystem::~UiSystem() = default;

// ---- scaling ----

float UiSystem::scaleFactor() const {
    Vec2 s = scene_.screenSize();
    // The smaller ratio wins so the reference area fits both ways: a screen 2 times the reference
    // width and 1.5 times its height gives 1.5.
    float f = std::min(s.x / Canvas::kReferenceSize.x, s.y / Canvas::kReferenceSize.y);
    // A screen without area would give 0, and the conversions below divide by this value.
    return f > 0 ? f : 1.0f;
}

Vec2 UiSystem::canvasSize() const {
    Vec2 s = scene_.screenSize();
    if (s.x <= 0 || s.y <= 0) return Canvas::kReferenceSize;
    return s / scaleFactor();
}

Vec2 UiSystem::screenToCanvas(Vec2 p) const {
    float f = scaleFactor();
    // Screen y grows downwards and canvas y upwards, hence the flip. With factor 2 and a screen
    // 1000 high, screen y 200 becomes 400, and canvasToScreen turns 400 back into 200.
    return {p.x / f, (scene_.screenSize().y - p.y) / f};
}

Vec2 UiSystem::canvasToScreen(Vec2 c) const {
    float f = scaleFactor();
    return {c.x * f, scene_.screenSize().y - c.y * f};
}

// ---- layout and drawing order ----

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    canvases(out);
    return out;
}

void UiSystem::canvases(std::vector<Canvas*>& out) const {
    out.clear();
    // Nested canvases are left out because drawList() reaches their graphics by walking down from
    // the root canvas.
    for (const Ref<Canvas>& r : canvases_)
        if (Canvas* c = r.get(); c && c->activeAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return sceneOrderLess(a->object(), b->object());
    });
}

UiSystem::CanvasLayout& UiSystem::layoutOf(Canvas& canvas) {
    // A changed stamp drops the entries of all canvases, since the raw pointers they hold were
    // gathered from the earlier tree.
    if (!(layoutStamp_ == SceneStamp::now())) {
        layouts_.clear();
        layoutStamp_ = SceneStamp::now();
    }
    for (CanvasLayout& l : layouts_)
        if (l.canvas == &canvas) return l;
    // Adding an entry may move the others in the vector, so a reference returned earlier must not
    // be kept across a call for another canvas.
    return layouts_.emplace_back(CanvasLayout{&canvas,
                                              canvas.object().getAllInChildren<ContentSizeFitter>(),
                                              canvas.object().getAllInChildren<RectTransform>()});
}

void UiSystem::layout() {
    canvases(laidOut_); // a member, so a steady frame allocates nothing
    for (Canvas* c : laidOut_) {
        // Nothing below lays out again, so the entry stays put until the next canvas.
        const CanvasLayout& l = layoutOf(*c);
        // Children first, so a parent fitted to its children sees their final sizes.
        for (auto it = l.fitters.rbegin(); it != l.fitters.rend(); ++it)
            if ((*it)->enabled()) (*it)->fit();
        RectTransform::Pass pass;
        for (RectTransform* rt : l.rects)
            rt->sync();
    }
}

std::vector<UiDrawItem> UiSystem::drawList() const {
    RectTransform::Pass pass;
    std::vector<UiDrawItem> out;
    for (Canvas* canvas : canvases()) {
        auto walk = [&](auto& self, Object& o, bool clipped, Rect clip) -> void {
            // Checking the object's own flag is enough, because the walk never descends below an
            // inactive one.
            if (!o.activeSelf()) return;
            for (auto& b : o.behaviours())
                if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->enabled())
                    out.push_back({g, canvas, clipped, clip});
            // The mask is read after the object's own graphics were listed, so it clips the
            // children but not the graphics beside it. `clip` is passed by value, which keeps it
            // from leaking to siblings.
            auto* mask = o.get<RectMask>();
            auto* rt = o.get<RectTransform>();
            if (mask && mask->enabled() && rt) {
                Rect r = rt->worldRect();
                // Nested masks narrow each other: x from 0 to 100 inside x from 50 to 150 leaves
                // 50 to 100.
                clip = clipped ? clip.intersect(r) : r;
                clipped = true;
            }
            for (auto& child : o.children())
                self(self, *child, clipped, clip);
        };
        walk(walk, canvas->object(), false, Rect{});
    }
    return out;
}

Graphic* UiSystem::raycast(Vec2 screen) const {
    RectTransform::Pass pass;
    Vec2 p = screenToCanvas(screen);
    std::vector<UiDrawItem> list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* g = it->graphic;
        // A graphic that fails a test does not stop the search; the ones drawn beneath it still
        // get their chance.
        if (!g->raycastTarget || (it->clipped && !it->clip.contains(p))) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt || !rt->containsCanvasPoint(p) || !groupsBlockRaycasts(g->object())) continue;
        return g;
    }
    return nullptr;
}

// ---- pointer ----

void UiSystem::handleInput(const Input& input) {
    layout();
    for (const PointerEvent& e : input.events()) {
        switch (e.kind) {
        case PointerEvent::Down:
            press(e.position);
            break;
        case PointerEvent::Move:
            move(e.position);
            break;
        case PointerEvent::Up:
            release(e.position);
            break;
        case PointerEvent::Wheel:
            // The pointer as of the events before it: a wheel event queued right after a move
            // carries the position of the frame before.
            wheel(pointer_.position, e.wheel);
            break;
        }
    }
}

void UiSystem::press(Vec2 p) {
    // A second press without a release in between first finishes the earlier one, so its handlers
    // still get their release or drag end.
    if (down_) release(p);
    down_ = true;
    Object* hit = objectOf(raycast(p));
    pointer_ = {};
    pointer_.position = pointer_.pressPosition = p;
    pointer_.hit = Ref<Object>(hit);
    downTarget_ = Ref<Object>(handlerTarget<PointerDownHandler>(hit));
    clickTarget_ = Ref<Object>(handlerTarget<PointerClickHandler>(hit));
    dragTarget_ = Ref<Object>(handlerTarget<DragHandler>(hit));
    // Falls back to the click handler when nothing handles the press itself, so `pressed` can name
    // an object that gets no pointer-down call.
    pointer_.pressed = downTarget_ ? downTarget_ : clickTarget_;
    PointerEventData e = pointer_;
    deliver<PointerDownHandler>(downTarget_.get(), [&](auto& h) { h.onPointerDown(e); });
}

void UiSystem::move(Vec2 p) {
    pointer_.delta = p - pointer_.position;
    pointer_.position = p;
    // Without a press only position and delta are updated; no raycast is spent on hovering.
    if (!down_) return;
    pointer_.hit = Ref<Object>(objectOf(raycast(p)));
    Object* drag = dragTarget_.get();
    if (!drag) return;
    // The comparison is strict: from (100, 100) to (106, 108) is exactly 10 pixels and starts
    // nothing, while (109, 108) is about 12 and does.
    if (!pointer_.dragging &&
        (!usesThreshold(drag) || distance(p, pointer_.pressPosition) > kDragThreshold)) {
        pointer_.dragging = true;
        clickTarget_.reset();
        // Clearing the target after telling it keeps release() from telling it a second time. When
        // the pressed object is also the dragged one, it waits for the real release.
        if (Object* pressed = downTarget_.get(); pressed && pressed != drag) {
            PointerEventData e = pointer_;
            deliver<PointerUpHandler>(pressed, [&](auto& h) { h.onPointerUp(e); });
            downTarget_.reset();
            pointer_.pressed.reset();
        }
        PointerEventData e = pointer_;
        deliver<BeginDragHandler>(drag, [&](auto& h) { h.onBeginDrag(e); });
    }
    // The move that begins a drag also delivers its first onDrag. The target is fetched again
    // because the begin handlers ran in between.
    if (pointer_.dragging) {
        PointerEventData e = pointer_;
        deliver<DragHandler>(dragTarget_.get(), [&](auto& h) { h.onDrag(e); });
    }
}

void UiSystem::release(Vec2 p) {
    if (!down_) {
        pointer_.position = p;
        return;
    }
    // This must come before `down_` is cleared, as move() stops early without it. A release 50
    // pixels away can thus start a drag and lose its click.
    if (p != pointer_.position) move(p); // a release away from the last move is a move first
    down_ = false;
    Object* hit = objectOf(raycast(p));
    pointer_.hit = Ref<Object>(hit);
    pointer_.delta = {};
    // Copied while `dragging` is still set, so the release, click and end-drag handlers can tell
    // that a drag took place.
    PointerEventData e = pointer_;
    deliver<PointerUpHandler>(downTarget_.get(), [&](auto& h) { h.onPointerUp(e); });
    Object* click = clickTarget_.get();
    // The nearest click handler above the release point must be the one found at the press; a
    // child with a click handler of its own does not count.
    if (click && handlerTarget<PointerClickHandler>(hit) == click)
        deliver<PointerClickHandler>(click, [&](auto& h) { h.onPointerClick(e); });
    if (pointer_.dragging)
        deliver<EndDragHandler>(dragTarget_.get(), [&](auto& h) { h.onEndDrag(e); });
    pointer_.dragging = false;
    downTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
}

void UiSystem::wheel(Vec2 p, Vec2 delta) {
    Object* hit = objectOf(raycast(p));
    // The scroll data goes into a copy, so a wheel turn during a press leaves the press state
    // alone.
    PointerEventData e = pointer_;
    e.position = p;
    e.delta = {};
    e.scrollDelta = delta;
    e.hit = Ref<Object>(hit);
    deliver<ScrollHandler>(handlerTarget<ScrollHandler>(hit), [&](auto& h) { h.onScroll(e); });
}

// ---- trigger boxes ----

namespace {
void tell(UiTriggerBox& self, UiTriggerBox& other, void (UiTriggerListener::*call)(Object&)) {
    Object& target = self.object();
    Object& with = other.object();
    deliver<UiTriggerListener>(&target, [&](UiTriggerListener& l) { (l.*call)(with); });
}
} // namespace

void UiSystem::trackBox(UiTriggerBox& box, bool on) {
    boxesChanged_ = true;
    // Removing the box before adding it back prevents duplicates, and dead references are swept
    // out on the way.
    boxes_.erase(std::remove_if(boxes_.begin(), boxes_.end(),
                                [&](const Ref<UiTriggerBox>& r) { return !r || r.get() == &box; }),
                 boxes_.end());
    if (on) boxes_.emplace_back(&box);
}

void UiSystem::trackCanvas(Canvas& canvas, bool on) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; }),
                    canvases_.end());
    if (on) canvases_.emplace_back(&canvas);
}

void UiSystem::fixedStep() {
    // Leftover overlaps keep the step going even with no box registered, so they are still worked
    // off.
    if (boxes_.empty() && overlaps_.empty()) return;
    layout();
    const std::vector<UiTriggerBox*>& boxes = liveBoxes(); // not asked again in this step
    std::vector<Rect> bounds;
    for (UiTriggerBox* b : boxes)
        bounds.push_back(b->bounds());
    auto meet = [](const Rect& a, const Rect& b) {
        // Strict comparisons on both axes: x from 0 to 100 against x from 100 to 200 fails on 100
        // < 100, while a start at 99 passes.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    auto same = [](const Overlap& o, UiTriggerBox* a, UiTriggerBox* b) {
        // A pair matches either way round, since a change of scene order can swap its two boxes
        // between steps.
        return (o.a.get() == a && o.b.get() == b) || (o.a.get() == b && o.b.get() == a);
    };
    auto listed = [&](const std::vector<Overlap>& list, UiTriggerBox* a, UiTriggerBox* b) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Overlap& o) { return same(o, a, b); });
    };

    std::vector<Overlap> now;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (meet(bounds[i], bounds[j])) now.push_back({Ref(boxes[i]), Ref(boxes[j])});
    std::vector<Overlap> before = std::move(overlaps_);
    // Stored before any callback runs, so endOverlaps() called from one edits the current set,
    // while the loops below walk their own unchanged copies.
    overlaps_ = now;

    // Exits first, so a slot left by one box and entered by another ends up held.
    for (const Overlap& o : before) {
        UiTriggerBox *a = o.a.get(), *b = o.b.get();
        if (!a || !b || listed(now, a, b)) continue;
        tell(*a, *b, &UiTriggerListener::onUiTriggerExit);
        tell(*b, *a, &UiTriggerListener::onUiTriggerExit);
    }
    // A pair a callback has since ended (a box switched off) is skipped.
    for (bool entering : {true, false})
        for (const Overlap& o : now) {
            UiTriggerBox *a = o.a.get(), *b = o.b.get();
            // The first pass skips pairs already present in the last step and the second skips the
            // new ones, so a pair gets either enter or stay in a step.
            if (!a || !b || listed(before, a, b) == entering || !listed(overlaps_, a, b)) continue;
            auto call = entering ? &UiTriggerListener::onUiTriggerEnter
                                 : &UiTriggerListener::onUiTriggerStay;
            tell(*a, *b, call);
            tell(*b, *a, call);
        }
}

const std::vector<UiTriggerBox*>& UiSystem::liveBoxes() {
    // The stamp alone is not enough: trackBox() raises the flag so that a registration also forces
    // a rebuild.
    if (!boxesChanged_ && boxesStamp_ == SceneStamp::now()) return liveBoxes_;
    liveBoxes_.clear();
    for (const Ref<UiTriggerBox>& r : boxes_)
        if (UiTriggerBox* b = r.get(); b && b->activeAndEnabled()) liveBoxes_.push_back(b);
    // Pairs are told in scene order, whatever order the boxes were switched on in.
    std::stable_sort(liveBoxes_.begin(), liveBoxes_.end(), [](UiTriggerBox* a, UiTriggerBox* b) {
        return sceneOrderLess(a->object(), b->object());
    });
    boxesStamp_ = SceneStamp::now();
    boxesChanged_ = false;
    return liveBoxes_;
}

void UiSystem::endOverlaps(UiTriggerBox& box) {
    // Pairs are taken out first and told afterwards, so a callback that changes `overlaps_` cannot
    // disturb the removal, and a running fixedStep() no longer finds them.
    std::vector<Overlap> ended;
    std::erase_if(overlaps_, [&](const Overlap& o) {
        bool mine = o.a.get() == &box || o.b.get() == &box;
        if (mine) ended.push_back(o);
        return mine;
    });
    for (const Overlap& o : ended) {
        UiTriggerBox *a = o.a.get(), *b = o.b.get();
        if (!a || !b) continue;
        tell(*a, *b, &UiTriggerListener::onUiTriggerExit);
        tell(*b, *a, &UiTriggerListener::onUiTriggerExit);
    }
}

} // namespace eng
