/*
 * Turns pointer positions into a 0..1 value and shows that value by moving anchors. A press or
 * drag goes through follow, which measures the point with trackFraction and hands it to setValue;
 * this stores it, calls place to anchor the rectangles, then tells the listeners. Slider and
 * Scrollbar share the track and direction helpers and differ in that a scrollbar's handle has a
 * length.
 */
#include "engine/ui/slider.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/ui/ui_types.h"
#include <algorithm>

namespace eng {

void Scrollbar::describe(TypeBuilder<Scrollbar>& t) {
    addSelectableFields(t)
        .field<float>("value", &Scrollbar::value)
        .field<float>("size", &Scrollbar::size)
        .field<BarDirection>("direction", &Scrollbar::direction)
        .field<Ref<RectTransform>>("handleRect", &Scrollbar::handleRect);
}

void Slider::describe(TypeBuilder<Slider>& t) {
    addSelectableFields(t)
        .field<float>("value", &Slider::value)
        .field<BarDirection>("direction", &Slider::direction)
        .field<Ref<RectTransform>>("fillRect", &Slider::fillRect)
        .field<Ref<RectTransform>>("handleRect", &Slider::handleRect);
}

namespace {

bool horizontal(BarDirection d) {
    return d == BarDirection::LeftToRight || d == BarDirection::RightToLeft;
}
bool reversed(BarDirection d) {
    return d == BarDirection::RightToLeft || d == BarDirection::TopToBottom;
}

// Where along the track (0 at its start, 1 at its end) a screen point lies.
std::optional<float> trackFraction(RectTransform& track, BarDirection d, Vec2 screen) {
    auto local = screenPointToLocalPointInRectangle(track, screen);
    if (!local) return std::nullopt;
    Rect r = track.rect();
    // A track from -100 to 100 with the point at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    // A track without length gives 0 instead of dividing by it.
    float t = horizontal(d) ? (r.width > 0 ? (local->x - r.x) / r.width : 0)
                            : (r.height > 0 ? (local->y - r.y) / r.height : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    return reversed(d) ? 1 - t : t;
}

// Anchors are fractions of the parent's rectangle, so measuring the pointer in that same parent
// makes the handle land under it.
RectTransform* trackOf(Object& self, RectTransform* first, RectTransform* second) {
    for (RectTransform* r : {first, second})
        if (r && r->object().parent())
            if (auto* p = r->object().parent()->get<RectTransform>()) return p;
    return self.get<RectTransform>();
}

// Sets a rectangle's anchors along the bar's axis to [from, to] (in the bar's direction),
// leaving the other axis alone.
void anchorAlong(RectTransform& r, BarDirection d, float from, float to) {
    // The ends swap as well as flip, to keep min <= max: 0..0.3 becomes 0.7..1. The pair is built
    // first because both results need the old values.
    if (reversed(d)) std::tie(from, to) = std::make_pair(1 - to, 1 - from);
    if (horizontal(d)) {
        r.anchorMin.x = from;
        r.anchorMax.x = to;
    } else {
        r.anchorMin.y = from;
        r.anchorMax.y = to;
    }
}

} // namespace

// ---- slider ----

void Slider::setValue(float v, bool notify) {
    // Clamped before comparing, so asking for 1.5 at value 1 is no change.
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    place();
    if (notify) onValueChanged.invoke(value);
}

void Slider::place() {
    if (RectTransform* f = fillRect.get()) anchorAlong(*f, direction, 0, value);
    // Both anchors are equal, so the handle sits at a point and does not stretch.
    if (RectTransform* h = handleRect.get()) anchorAlong(*h, direction, value, value);
}

void Slider::follow(Vec2 screen) {
    // Tested on each move, so a slider that stops being interactable in mid-drag stops following.
    if (!isInteractable()) return;
    RectTransform* track = trackOf(object(), handleRect.get(), fillRect.get());
    if (!track) return;
    if (auto t = trackFraction(*track, direction, screen)) setValue(*t);
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    follow(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
    follow(e.position);
}

void Slider::onEnabled() {
    // An authored value may be out of range. place is called directly, as setValue would return
    // early on an unchanged value.
    value = std::clamp(value, 0.0f, 1.0f);
    place();
}

// ---- scrollbar ----

void Scrollbar::setValue(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    place();
    if (notify) onValueChanged.invoke(value);
}

void Scrollbar::setSize(float s) {
    size = std::clamp(s, 0.0f, 1.0f);
    place();
}

void Scrollbar::place() {
    // The start runs over the track left free by the handle: size 0.2 at value 0.5 covers
    // 0.4..0.6, and at value 1 it covers 0.8..1.
    float start = value * (1 - size);
    if (RectTransform* h = handleRect.get()) anchorAlong(*h, direction, start, start + size);
}

void Scrollbar::follow(Vec2 screen) {
    // A handle that fills the track has nowhere to go, and 1 - size below would be zero.
    if (!isInteractable() || size >= 1) return;
    RectTransform* track = trackOf(object(), handleRect.get(), nullptr);
    if (!track) return;
    // The handle's middle goes to the pointer.
    if (auto t = trackFraction(*track, direction, screen)) setValue((*t - size / 2) / (1 - size));
}

void Scrollbar::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    follow(e.position);
}

void Scrollbar::onDrag(const PointerEventData& e) {
    follow(e.position);
}

void Scrollbar::onEnabled() {
    value = std::clamp(value, 0.0f, 1.0f);
    size = std::clamp(size, 0.0f, 1.0f);
    place();
}

} // namespace eng
