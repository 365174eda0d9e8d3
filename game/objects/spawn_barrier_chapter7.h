#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class PlayerMove;

// Venus's spawner, one behaviour with three patterns picked by the level: a diagonal wall of
// drifting stones ("Level_2_1"), a burst out of a black hole ("Level_2_2"), and a stream aimed
// at the child "tar" ("Level_2_3"). Intervals count frames (+0.01 a frame).
class SpawnBarrier_chapter7 : public eng::Behaviour {
  public:
    static constexpr const char* kNoTar = "可能没有子物体tar";

    eng::Ref<PlayerMove> playerMove;
    eng::Ref<eng::Object> blackHole;
    float timer = 1;
    float time = 0;
    float waveTimer = 1;
    float waveTime = 0;
    int32_t count_7_1 = 5;
    std::vector<std::shared_ptr<eng::Template>> Barriers;
    bool canSpawn = true;

    static void describe(eng::TypeBuilder<SpawnBarrier_chapter7>& t);
    void onStarted() override;
    void tick() override;

  private:
    void Wall();
    void Burst();
    void Stream();

    eng::Ref<eng::Object> tar;
};

} // namespace game
