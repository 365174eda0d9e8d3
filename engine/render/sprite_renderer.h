#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include <memory>

namespace eng {

// Draws a sprite centred on its object, tinted by colour (alpha included), scaled by the
// object's world scale and turned by its world rotation. Draw order: sortingOrder, then depth
// (larger z is further away and drawn first), then scene order.
class SpriteRenderer : public Behaviour {
  public:
    static void describe(TypeBuilder<SpriteRenderer>& t);
    std::shared_ptr<Sprite> sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // World units before scaling; zero keeps the sprite's own size (100 pixels per unit).
    Vec2 size;

    // The unscaled size in world units; zero when there is neither a sprite nor a size.
    Vec2 drawSize() const;
};

} // namespace eng
