#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"
#include <vector>

namespace eng {

// The base of the widgets the pointer operates. A widget works only while it is interactable
// and so is every UI group above it. With a colour-tint transition its target graphic (its own
// graphic when none is set) is tinted by its state.
class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onCreated() override;
    void onDisabled() override;
    void lateTick() override;

  private:
    Graphic* tintTarget() const;
    bool pressed_ = false;
};

// Calls its listeners when clicked.
class Button : public Selectable, public PointerClickHandler {
  public:
    static void describe(TypeBuilder<Button>& t);
    UiEvent<> onClick;
    void onPointerClick(const PointerEventData& e) override;
};

class ToggleGroup;

// On or off; a click flips it. In a group, switching one on switches the others off, and the
// one that is on cannot be switched off by a click unless the group allows it. Its graphic (the
// checkmark) shows only while it is on.
class Toggle : public Selectable, public PointerClickHandler {
  public:
    static void describe(TypeBuilder<Toggle>& t);
    bool isOn = false; // the authored start; change it through setIsOn
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    // Listeners hear of a change only (not of a set to the value it already has).
    void setIsOn(bool on, bool notify = true);
    void setGroup(ToggleGroup* g);

    void onPointerClick(const PointerEventData& e) override;
    void onEnabled() override;
    void onDisabled() override;
    void lateTick() override;

  private:
    void showGraphic();
    Ref<ToggleGroup> registered_; // the group this toggle is listed in
};

class ToggleGroup : public Behaviour {
  public:
    static void describe(TypeBuilder<ToggleGroup>& t);
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const; // members that are on

  private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void switchedOn(Toggle* t, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace eng
