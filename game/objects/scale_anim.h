#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include <memory>

namespace game {

class BlackholeExplode;
class PlayerMove;

// Grows its object a fraction `speed` of the remaining way each frame. In "Level_3_1" the
// grown black hole then bursts into a new one; in "Level_3_3" the growth waits for the timed
// burst of `black`.
class ScaleAnim : public eng::Behaviour {
  public:
    eng::Ref<PlayerMove> playermove;
    float scale_start = 0.9f;
    float scale_end = 1.5f;
    float speed = 1;
    std::shared_ptr<eng::Template> explodeEffectGo;
    eng::Ref<BlackholeExplode> black;
    eng::Ref<eng::Object> oldBlackhole, newBlackhole;

    static void describe(eng::TypeBuilder<ScaleAnim>& t);
    void onStarted() override;
    void tick() override;

  private:
    void Grow();
    void Burst();

    float scale_num = 0;
    eng::Vec3 start, end;
    bool hasScale = false;
    bool hasExplode = false;
};

} // namespace game
