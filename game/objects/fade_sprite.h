#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Fades food and barriers away when the level is won. In the no-barrier test mode, barriers
// and boundaries carrying it are removed as they start.
class FadeSprite : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<FadeSprite>& t);
    float fadeTime = 1;
    eng::Ref<eng::SpriteRenderer> sprite;
    bool hasWinFade = false;

    void onStarted() override;
    void tick() override;
};

} // namespace game
