#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/render/sprite_renderer.h"
#include <vector>

namespace game {

// A danger wave: grows from `minScale` toward `maxScale`, then fades out with its collider
// off and goes; it goes at once when the level ends.
class WaveMove : public eng::Behaviour {
  public:
    float maxScale = 7;
    float minScale = 0;

    static void describe(eng::TypeBuilder<WaveMove>& t);
    void onStarted() override;
    void tick() override;

  private:
    void SwitchOffCollider();

    float expandSpeed = 0.5f;
    std::vector<eng::Ref<eng::SpriteRenderer>> sprites;
    bool fading = false;
};

} // namespace game
