#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include <memory>
#include <vector>

namespace game {

class PlayerMove;

// The ring spawner: every `timer` × 100 frames of play it drops a homing stone on one of three
// circles around its black hole.
class SpawnBarriers : public eng::Behaviour {
  public:
    eng::Ref<PlayerMove> playerMove;
    float timer = 1; // in units of 100 frames
    eng::Ref<eng::Object> BlackHole;
    std::vector<std::shared_ptr<eng::Template>> Barriers;
    float radius_1 = 11, radius_2 = 10, radius_3 = 8;

    static void describe(eng::TypeBuilder<SpawnBarriers>& t);
    void onStarted() override;
    void tick() override;

  private:
    eng::Vec3 spawnPosition;
    float time = 0;
};

} // namespace game
