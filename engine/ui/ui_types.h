#pragma once
#include "engine/assets/fields.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace eng {

// Registers the UI components: Canvas, RectTransform, CanvasGroup, RectMask, Text, Image,
// Button, Toggle, ToggleGroup, Slider, Scrollbar, ScrollRect, ContentSizeFitter, UiTriggerBox.
// Safe to call more than once.
void registerUiTypes();

// The authored fields of the bases, for types that derive from them (a game's own scroll view).
template <class T> TypeBuilder<T>& addSelectableFields(TypeBuilder<T>& b) {
    return b.template field<bool>("interactable", &T::interactable)
        .template field<Selectable::Transition>("transition", &T::transition)
        .template field<Ref<Graphic>>("targetGraphic", &T::targetGraphic)
        .template field<Color>("normalColor", &T::normalColor)
        .template field<Color>("pressedColor", &T::pressedColor)
        .template field<Color>("disabledColor", &T::disabledColor);
}

template <class T> TypeBuilder<T>& addScrollRectFields(TypeBuilder<T>& b) {
    return b.template field<Ref<RectTransform>>("content", &T::content)
        .template field<Ref<RectTransform>>("viewport", &T::viewport)
        .template field<bool>("horizontal", &T::horizontal)
        .template field<bool>("vertical", &T::vertical)
        .template field<ScrollRect::MovementType>("movementType", &T::movementType)
        .template field<float>("elasticity", &T::elasticity)
        .template field<bool>("inertia", &T::inertia)
        .template field<float>("decelerationRate", &T::decelerationRate)
        .template field<float>("scrollSensitivity", &T::scrollSensitivity)
        .template field<Ref<Scrollbar>>("horizontalScrollbar", &T::horizontalScrollbar)
        .template field<Ref<Scrollbar>>("verticalScrollbar", &T::verticalScrollbar);
}

} // namespace eng
