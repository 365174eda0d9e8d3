/*
 * Moves a content rectangle behind a view in answer to dragging, the wheel, scrollbars and its own
 * glide and spring. updateBounds measures both rectangles in the view's space into viewBounds_ and
 * contentBounds_, and calculateOffset reads these to tell how far the content is out of place, so
 * a measurement has to come first. The pointer handlers move the content at once; lateTick then
 * eases it or samples its speed, and reports to scrollbars and listeners when the position or
 * bounds differ from the prev fields.
 */
#include "engine/ui/scroll_rect.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/base/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"
#include <algorithm>
#include <cmath>

namespace eng {

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
    addScrollRectFields(t);
}

namespace {

float& at(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float at(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a drag beyond the edge shows: less and less the further it goes.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result stays below viewSize however far the pull goes. Pulling 100 in a view of 200
    // gives 1 - 1 / 1.275 = 0.216, so about 43 shows.
    float d = 1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1);
    return d * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, as scroll views have always eased back.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x); for x >= 0 it stays within 0..1, so a long frame cannot make the
    // spring blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that would pass the target ends on it with no speed left, so the spring does not
    // swing to the other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return object().get<RectTransform>();
}

void ScrollRect::updateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // Going through world corners takes in rotation and scale between the two; the result is the
    // upright box around the content.
    auto corners = c->worldCorners();
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vec3& w : corners) {
        Vec2 p = view->object().inverseTransformPoint(w).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as filling it, placed by its pivot.
    Vec2 size = hi - lo, centre = (lo + hi) / 2;
    for (int axis = 0; axis < 2; ++axis) {
        float excess = at(viewBounds_.size(), axis) - at(size, axis);
        if (excess > 0) {
            // With a view of 0..100 and content at 60..100, pivot 1, the centre moves from 80 to
            // 50 and the box becomes 0..100: the top edge stays, and calculateOffset finds nothing
            // to correct.
            at(centre, axis) -= excess * (at(c->pivot, axis) - 0.5f);
            at(size, axis) = at(viewBounds_.size(), axis);
        }
    }
    contentBounds_ = Rect::fromMinMax(centre - size / 2, centre + size / 2);
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 lo = contentBounds_.min(), hi = contentBounds_.max();
    Vec2 vlo = viewBounds_.min(), vhi = viewBounds_.max();
    if (horizontal) {
        // A view of 0..100 and content of -50..150 shifted by 70 leave a gap of 20 on the left, so
        // minOffset is -20. As updateBounds makes the content at least as large as the view, both
        // edges cannot be open together.
        float minOffset = vlo.x - (lo.x + delta.x), maxOffset = vhi.x - (hi.x + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = vlo.y - (lo.y + delta.y), maxOffset = vhi.y - (hi.y + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    // A locked axis keeps its present coordinate, so callers may pass both.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    c->sync();
    updateBounds();
}

float ScrollRect::normalized(int axis) {
    updateBounds();
    float cs = at(contentBounds_.size(), axis), vs = at(viewBounds_.size(), axis);
    float vmin = at(viewBounds_.min(), axis), cmin = at(contentBounds_.min(), axis);
    // Nothing is hidden, and the division below would be by about zero, so the answer is one end
    // or the other.
    if (cs - vs <= 0.001f) return vmin > cmin ? 1.0f : 0.0f;
    // Not clamped: content pulled past an edge gives less than 0 or more than 1. A view of 0..100
    // with content at -50..250 gives 50 / 200 = 0.25.
    return (vmin - cmin) / (cs - vs);
}

void ScrollRect::setNormalized(int axis, float v) {
    RectTransform* c = content.get();
    if (!c) return;
    updateBounds();
    float hidden = at(contentBounds_.size(), axis) - at(viewBounds_.size(), axis);
    // The inverse of normalized: 0.25 with 200 hidden puts the content's low edge 50 below the
    // view's. The position is written directly further down, so the horizontal and vertical
    // switches do not hold it back.
    float targetMin = at(viewBounds_.min(), axis) - v * hidden;
    Vec2 p = c->anchoredPosition;
    float np = at(p, axis) + targetMin - at(contentBounds_.min(), axis);
    if (std::abs(at(p, axis) - np) <= 0.01f) return;
    at(p, axis) = np;
    c->anchoredPosition = p;
    c->sync();
    // Stops a glide from carrying the content away from the position just set.
    at(velocity_, axis) = 0;
    updateBounds();
}

Vec2 ScrollRect::normalizedPosition() {
    return {normalized(0), normalized(1)};
}
void ScrollRect::setNormalizedPosition(Vec2 p) {
    setNormalized(0, p.x);
    setNormalized(1, p.y);
}
float ScrollRect::horizontalNormalizedPosition() {
    return normalized(0);
}
void ScrollRect::setHorizontalNormalizedPosition(float v) {
    setNormalized(0, v);
}
float ScrollRect::verticalNormalizedPosition() {
    return normalized(1);
}
void ScrollRect::setVerticalNormalizedPosition(float v) {
    setNormalized(1, v);
}

// ---- pointer ----

void ScrollRect::onBeginDrag(const PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!activeAndEnabled() || !content || !view) return;
    updateBounds();
    auto local = screenPointToLocalPointInRectangle(*view, e.position);
    if (!local) return;
    // onDrag works from these two starts rather than adding up steps, so the rubber-band
    // shortening does not build up from event to event.
    pointerStart_ = *local;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::onDrag(const PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!dragging_ || !activeAndEnabled() || !content || !view) return;
    auto local = screenPointToLocalPointInRectangle(*view, e.position);
    if (!local) return;
    updateBounds();
    Vec2 pos = contentStart_ + (*local - pointerStart_);
    // The bounds belong to the present position, so the wanted one is passed as a difference from
    // it.
    Vec2 offset = calculateOffset(pos - content->anchoredPosition);
    // Back to the edge first; elastic content is then let out again by the shortened amount.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) pos.x -= rubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) pos.y -= rubberDelta(offset.y, viewBounds_.height);
    }
    setContentAnchoredPosition(pos);
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    // velocity_ is kept, and lateTick glides on from it.
    dragging_ = false;
}

void ScrollRect::onScroll(const PointerEventData& e) {
    if (!activeAndEnabled() || !content) return;
    updateBounds();
    Vec2 d{e.scrollDelta.x, -e.scrollDelta.y};
    if (vertical && !horizontal) {
        // With one axis allowed, the stronger wheel direction drives it, so a sideways wheel still
        // scrolls a vertical list.
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vec2 pos = content->anchoredPosition + d * scrollSensitivity;
    // Elastic content may pass the edge here; lateTick springs it back.
    if (movementType == MovementType::Clamped)
        pos += calculateOffset(pos - content->anchoredPosition);
    setContentAnchoredPosition(pos);
    updateBounds();
}

// ---- lifecycle ----

void ScrollRect::onCreated() {
    requireRectTransform(object());
}

void ScrollRect::onEnabled() {
    // The listeners are registered under this, the key by which onDisabled takes them off again.
    if (Scrollbar* h = horizontalScrollbar.get())
        h->onValueChanged.addListener(this,
                                      [this](float v) { setHorizontalNormalizedPosition(v); });
    if (Scrollbar* v = verticalScrollbar.get())
        v->onValueChanged.addListener(this, [this](float x) { setVerticalNormalizedPosition(x); });
}

void ScrollRect::onDisabled() {
    if (Scrollbar* h = horizontalScrollbar.get()) h->onValueChanged.removeListeners(this);
    if (Scrollbar* v = verticalScrollbar.get()) v->onValueChanged.removeListeners(this);
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::updateScrollbars(Vec2 offset) {
    auto sizeOf = [&](int axis) {
        float cs = at(contentBounds_.size(), axis);
        if (cs <= 0) return 1.0f;
        // A view of 100 over content of 400 gives 0.25; pulled 20 past the edge, the handle
        // shrinks to 0.2.
        return std::clamp((at(viewBounds_.size(), axis) - std::abs(at(offset, axis))) / cs, 0.0f,
                          1.0f);
    };
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->setSize(sizeOf(0));
        // Set without notifying: the bar's listener would feed the clamped value back into
        // setNormalized and could pull stretched content to the edge.
        h->setValue(normalized(0), false);
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->setSize(sizeOf(1));
        v->setValue(normalized(1), false);
    }
}

void ScrollRect::lateTick() {
    RectTransform* c = content.get();
    if (!c) return;
    updateBounds();
    float dt = scene().time().unscaledDeltaTime;
    Vec2 offset = calculateOffset({});
    if (dt > 0 && !dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // A reference, so that smoothDamp and the slowing below write straight into velocity_.
            float& v = at(velocity_, axis);
            if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
                float now = at(pos, axis);
                at(pos, axis) = smoothDamp(now, now + at(offset, axis), v, elasticity, dt);
                // Speeds under 1 unit a second count as rest, so that the easing comes to an end.
                if (std::abs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowing independent of the frame rate: at 0.135, a speed of
                // 1000 is 135 after a second, in one step or in many.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                at(pos, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            pos += calculateOffset(pos - c->anchoredPosition);
        setContentAnchoredPosition(pos);
    }
    if (dt > 0 && dragging_ && inertia) {
        Vec2 fresh = (c->anchoredPosition - prevPosition_) / dt;
        // A smoothed speed: at a dt of 0.02 a fifth of the difference is taken in per tick, so
        // holding still before the release bleeds the glide away.
        velocity_ = velocity_ + (fresh - velocity_) * std::min(1.0f, dt * 10);
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition != prevPosition_) {
        updateScrollbars(offset);
        onValueChanged.invoke(normalizedPosition());
        // Recorded after the speed sampling above, which needs the earlier position, and after the
        // listeners, so a move they make through this class is not reported again.
        prevPosition_ = c->anchoredPosition;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
    }
}

} // namespace eng
