#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include <memory>

namespace eng {

class RectTransform;

// Something the front end draws on a canvas: an image or a text label. Pointer raycasts hit its
// whole rectangle when raycastTarget is set, whatever its alpha.
class Graphic : public Behaviour {
  public:
    Color color;
    bool raycastTarget = true;
    // A look the graphic is drawn with; its "tint" ([r, g, b, a]) multiplies the colour.
    std::shared_ptr<Material> material;

    // Set by widgets at run time, never authored: a button's tint and a toggle's checkmark
    // visibility. They multiply the colour like the groups' alpha does.
    Color tint;
    float rendererAlpha = 1;

    RectTransform* rectTransform() const;
    // The colour to draw with: colour × tint, the alpha also × rendererAlpha × the UI groups'.
    Color drawColor() const;

    void onCreated() override;
};

// Gives the object a RectTransform when it has none; every UI component needs one.
void requireRectTransform(Object& o);

} // namespace eng
