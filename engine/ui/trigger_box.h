#pragma once
#include "engine/base/behaviour.h"
#include "engine/ui/rect.h"

namespace eng {

class Object;

// Told about UI trigger boxes overlapping a box on the same object. Enter comes in the fixed
// step in which an overlap begins, stay in every later step while it lasts, exit in the step
// it ends — or at once when either box is switched off, made inactive or destroyed.
class UiTriggerListener {
  public:
    virtual ~UiTriggerListener() = default;
    virtual void onUiTriggerEnter(Object&) {}
    virtual void onUiTriggerStay(Object&) {}
    virtual void onUiTriggerExit(Object&) {}
};

// A box in the canvas plane (canvas units, centred on the object's position plus `center`,
// scaled with the object) that overlaps other such boxes; the UI system checks every pair each
// fixed step. A turned box counts as the upright box around it. Boxes that merely touch do not
// overlap.
class UiTriggerBox : public Behaviour {
  public:
    static void describe(TypeBuilder<UiTriggerBox>& t);
    Vec2 size{100, 100};
    Vec2 center;

    // Where the box is, in canvas coordinates.
    Rect bounds() const;

    void onEnabled() override;
    void onDisabled() override;
};

} // namespace eng
