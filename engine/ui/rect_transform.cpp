/*
 * Lays elements out from their parents down and keeps the anchored position and the object's
 * transform in agreement. sync() is the way in: a canvas with no canvas above it takes the
 * screen's size, and any other element is placed in the rectangle its parent's own sync() returns.
 * The queries lay the element out and then use the object's transform to go between its own space
 * and canvas coordinates. The pass counter and depth are shared by all elements.
 */
#include "engine/ui/rect_transform.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/base/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include <algorithm>

namespace eng {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

// Where the element stands among the rectangles changes only with the scene.
void RectTransform::placeInTree() {
    // parent_ is a bare pointer, so its readers come through here first to have it looked up again
    // once the stamp has moved.
    if (placedStamp_ == SceneStamp::now()) return;
    const Object& o = object();
    canvasRoot_ = o.get<Canvas>() && (!o.parent() || !o.parent()->getInParent<Canvas>());
    parent_ = o.parent() ? o.parent()->get<RectTransform>() : nullptr;
    placedStamp_ = SceneStamp::now();
}

bool RectTransform::isCanvasRoot() {
    placeInTree();
    return canvasRoot_;
}

Rect RectTransform::parentRect() {
    placeInTree();
    // A parent object without a RectTransform counts as an empty rectangle at the origin, which
    // leaves sizeDelta as the whole size.
    return parent_ ? parent_->sync() : Rect{};
}

// The canvas owns its object's transform: centred on the screen, upright, unscaled.
Rect RectTransform::syncCanvasRoot() {
    Object& o = object();
    Vec2 size = o.scene() ? o.scene()->server<UiSystem>().canvasSize() : Canvas::kReferenceSize;
    anchorMin = anchorMax = {0, 0};
    pivot = {0.5f, 0.5f};
    sizeDelta = size;
    anchoredPosition = size / 2;
    o.setRotation(0);
    // Undoes the scale of the objects above: a parent scale of 2 gives a local scale of 0.5. An
    // axis scaled to 0 cannot be undone and gets 1.
    Vec3 ps = o.parent() ? o.parent()->lossyScale() : Vec3{1, 1, 1};
    auto inv = [](float s) { return s != 0 ? 1 / s : 1.0f; };
    o.localScale = {inv(ps.x), inv(ps.y), inv(ps.z)};
    o.setPosition({anchoredPosition, o.position().z});
    synced_ = false; // nothing of the canvas's own position is read back
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

Rect RectTransform::sync() {
    // The kept rectangle is good only inside a Pass. Outside one, fields may have changed since
    // the last call, so each call lays out again. The first Pass raises pass_ to 1, so an element
    // never laid out does not match.
    if (depth_ > 0 && syncedPass_ == pass_) return rect_;
    rect_ = isCanvasRoot() ? syncCanvasRoot() : syncElement();
    syncedPass_ = pass_;
    return rect_;
}

Rect RectTransform::syncElement() {
    Object& o = object();
    Rect pr = parentRect();
    Vec2 span = anchorMax - anchorMin;
    // In a parent 400 wide starting at x = -200, anchors 0 and 1 with a sizeDelta of -20 and a
    // pivot of 0.5 give a width of 380 and a reference point at 0.
    Vec2 size = mul(pr.size(), span) + sizeDelta;
    Vec2 ref = pr.min() + mul(pr.size(), anchorMin + mul(span, pivot));
    // Under the same parent a move is measured from the old reference point, since it was made
    // against the old layout. If that was 0, local x was set to 25 and the new reference is 5,
    // anchoredPosition becomes 25 and the element lands at 30.
    Vec2 local{o.localPosition.x, o.localPosition.y};
    // A move made through the transform since the last layout becomes the anchored position,
    // unless the anchored position was itself written meanwhile.
    if (synced_ && local != lastLocal_ && anchoredPosition == lastAnchored_)
        anchoredPosition = local - (lastParent_.get() == o.parent() ? lastRef_ : ref);
    local = ref + anchoredPosition;
    o.localPosition.x = local.x;
    o.localPosition.y = local.y;
    synced_ = true;
    lastLocal_ = local;
    lastRef_ = ref;
    lastAnchored_ = anchoredPosition;
    if (lastParent_.get() != o.parent()) lastParent_ = Ref<Object>(o.parent());
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parent = parentRect().size();
    // Solves syncElement()'s size rule for sizeDelta: 300 wanted in a parent 400 wide with anchors
    // 0 and 1 gives -100.
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
    sync();
}

std::array<Vec3, 4> RectTransform::worldCorners() {
    Rect r = rect();
    const Object& o = object();
    return {o.transformPoint({r.x, r.y, 0}), o.transformPoint({r.x, r.y + r.height, 0}),
            o.transformPoint({r.x + r.width, r.y + r.height, 0}),
            o.transformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::worldRect() {
    auto c = worldCorners();
    Vec2 lo = c[0].xy(), hi = c[0].xy();
    for (const Vec3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

bool RectTransform::containsCanvasPoint(Vec2 p) {
    Rect r = rect();
    Vec3 s = object().lossyScale();
    // An element scaled flat has no inverse transform, so it contains no point.
    if (s.x == 0 || s.y == 0) return false;
    return r.contains(object().inverseTransformPoint({p, object().position().z}).xy());
}

std::optional<Vec2> screenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screenPoint) {
    Object& o = rect.object();
    Vec3 s = o.lossyScale();
    if (!o.scene() || s.x == 0 || s.y == 0) return std::nullopt;
    // Layout writes the object's local position, so it must come before the inverse transform
    // below, or the point would be measured from a stale pivot.
    rect.sync();
    Vec2 canvas = o.scene()->server<UiSystem>().screenToCanvas(screenPoint);
    return o.inverseTransformPoint({canvas, o.position().z}).xy();
}

std::optional<Vec3> screenPointToWorldPointInRectangle(RectTransform& rect, Vec2 screenPoint) {
    auto local = screenPointToLocalPointInRectangle(rect, screenPoint);
    if (!local) return std::nullopt;
    return rect.object().transformPoint({*local, 0});
}

bool rectangleContainsScreenPoint(RectTransform& rect, Vec2 screenPoint) {
    auto local = screenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.rect().contains(*local);
}

} // namespace eng
