#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <memory>

namespace game {

class PlayerMove;

// A timed burst: `waitTimer` seconds into play the black hole's planet blows apart, its glow
// flares and fades, and the stones kept hidden under "planetBarriers" come out. Once only.
class BlackholeExplode : public eng::Behaviour {
  public:
    std::shared_ptr<eng::Template> explodeEffectGo;
    eng::Ref<PlayerMove> playermove;
    eng::Ref<eng::Object> blackhole;
    float waitTimer = 3;
    bool toExplode = false;

    static void describe(eng::TypeBuilder<BlackholeExplode>& t);
    void onStarted() override;
    void tick() override;

  private:
    void Burst();

    float time = 0;
};

} // namespace game
