#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <vector>

namespace game {

class SpawnBarrier_chapter7;

// Lets two pairs of pattern spawners on and below its object take turns: 0 and 2 start on,
// 1 and 3 off, and every `timer` seconds each switches.
class SpawnManager : public eng::Behaviour {
  public:
    float timer = 3;

    void EnableSpawn(int i);
    void DisableSpawn(int i);

    static void describe(eng::TypeBuilder<SpawnManager>& t);
    void onStarted() override;
    void tick() override;

  private:
    SpawnBarrier_chapter7* at(int i) const;

    std::vector<eng::Ref<SpawnBarrier_chapter7>> spawners;
    float time = 0;
};

} // namespace game
