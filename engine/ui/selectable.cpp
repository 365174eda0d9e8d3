/*
 * Keeps the pressed state, tint and clicks of pointer widgets, and the one-on rule of toggle
 * groups. Pointer events just set state; lateTick turns it into a tint. An enabled toggle lists
 * itself in its group, and switching it on runs from setIsOn through the group's switchedOn into
 * setIsOn(false) on the other members.
 */
#include "engine/ui/selectable.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_types.h"

namespace eng {

void ToggleGroup::describe(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void Toggle::describe(TypeBuilder<Toggle>& t) {
    addSelectableFields(t)
        .field<bool>("isOn", &Toggle::isOn)
        .field<Ref<ToggleGroup>>("group", &Toggle::group)
        .field<Ref<Graphic>>("graphic", &Toggle::graphic);
}

void Button::describe(TypeBuilder<Button>& t) {
    addSelectableFields(t);
}

bool Selectable::isInteractable() const {
    return interactable && groupsInteractable(object());
}

Graphic* Selectable::tintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return object().get<Graphic>();
}

void Selectable::onPointerDown(const PointerEventData&) {
    // A press that begins while the widget is not interactable does not count, even if it becomes
    // so before the release.
    pressed_ = isInteractable();
}

void Selectable::onPointerUp(const PointerEventData&) {
    pressed_ = false;
}

void Selectable::onCreated() {
    requireRectTransform(object());
}

void Selectable::onDisabled() {
    pressed_ = false;
    // Otherwise the pressed or disabled tint could stay on the graphic.
    if (Graphic* g = tintTarget(); g && transition == Transition::ColorTint) g->tint = normalColor;
}

void Selectable::lateTick() {
    Graphic* g = tintTarget();
    if (!g || transition != Transition::ColorTint) return;
    // Worked out afresh here, so a change to interactable or to a group above needs no notice.
    // Disabled wins over pressed.
    g->tint = !isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::onPointerClick(const PointerEventData&) {
    if (activeAndEnabled() && isInteractable()) onClick.invoke();
}

// ---- toggles ----

void Toggle::setIsOn(bool on, bool notify) {
    if (isOn == on) return;
    ToggleGroup* g = group.get();
    bool grouped = g && g->activeAndEnabled() && activeAndEnabled();
    if (!on && grouped && !g->allowSwitchOff) {
        bool another = false;
        for (Toggle* t : g->activeToggles())
            another = another || t != this;
        if (!another) return; // the group keeps one toggle on
    }
    // Has to be set before switchedOn: the toggle being switched off looks for another one that is
    // on, and finds this one. Its listeners hear of it before this toggle's do.
    isOn = on;
    showGraphic();
    if (on && grouped) g->switchedOn(this, notify);
    if (notify) onValueChanged.invoke(isOn);
}

void Toggle::setGroup(ToggleGroup* g) {
    // Leaves by registered_, not group, since group can be written directly and may already name a
    // different one.
    if (registered_) registered_->remove(this);
    registered_.reset();
    group = Ref<ToggleGroup>(g);
    if (g && activeAndEnabled()) {
        g->add(this);
        registered_ = Ref<ToggleGroup>(g);
        // The newcomer wins: of two toggles authored on, the one enabled later stays on if the
        // group is active.
        if (isOn && g->activeAndEnabled()) g->switchedOn(this, true);
    }
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (activeAndEnabled() && isInteractable()) setIsOn(!isOn);
}

void Toggle::onEnabled() {
    setGroup(group.get());
    showGraphic();
}

void Toggle::onDisabled() {
    // isOn and group are kept, so enabling again rejoins the same group.
    Selectable::onDisabled();
    if (registered_) registered_->remove(this);
    registered_.reset();
}

void Toggle::lateTick() {
    Selectable::lateTick();
    showGraphic(); // also after a direct write of isOn
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->rendererAlpha = isOn ? 1.0f : 0.0f;
}

bool ToggleGroup::anyTogglesOn() const {
    return !activeToggles().empty();
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn) on.push_back(t);
    return on;
}

void ToggleGroup::add(Toggle* t) {
    // Keeps a toggle from being listed twice, and drops dead references on the way.
    remove(t);
    toggles_.emplace_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::switchedOn(Toggle* on, bool notify) {
    // Iterates over a copy, because setIsOn runs listeners that may add or remove members.
    auto list = toggles_;
    for (const Ref<Toggle>& r : list)
        if (Toggle* t = r.get(); t && t != on) t->setIsOn(false, notify);
}

} // namespace eng
