#pragma once
#include "engine/base/math.h"
#include <optional>

namespace eng {

class Object;

// The colour of whatever draws an object, for authored fades and timelines: its CanvasGroup
// (alpha only), else its Image, Text or SpriteRenderer, in that order.
namespace visual {
std::optional<float> alpha(const Object& o);
void setAlpha(Object& o, float a);
// Colour comes from the Image, Text or SpriteRenderer; a CanvasGroup has none.
std::optional<Color> color(const Object& o);
void setColor(Object& o, Color c);
} // namespace visual

} // namespace eng
