#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <vector>

namespace eng {
class CircleCollider;
class SpriteRenderer;
} // namespace eng

namespace game {

// Hidden food under its child "HideFood" shows, and a planet weakens, the first time the
// player reaches this trigger.
class SphereTrigger : public eng::Behaviour {
  public:
    eng::Ref<eng::SpriteRenderer> planetSprite;

    bool revealed() const { return done; }

    static void describe(eng::TypeBuilder<SphereTrigger>& t);
    void onStarted() override;
    void onTriggerBegin(eng::Object& other) override;

  private:
    eng::Ref<eng::Object> hideFood;
    std::vector<eng::Ref<eng::SpriteRenderer>> foods;
    eng::Ref<eng::SpriteRenderer> glowSprite;
    eng::Ref<eng::CircleCollider> blackhole;
    bool done = false;
};

} // namespace game
