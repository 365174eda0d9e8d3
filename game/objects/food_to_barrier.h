#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/sequence.h"
#include <cstdint>
#include <string>

namespace game {

class PlayerMove;

// Turns its groups "first" to "fourth" of orbiting pieces from food into barriers and back
// on a fixed schedule, the one the level's number in its chapter (1, 2 or 3) selects.
class FoodToBarrier : public eng::Behaviour {
  public:
    eng::Ref<PlayerMove> player;

    static void describe(eng::TypeBuilder<FoodToBarrier>& t);
    void GetLevelName();
    void ToBarrier(eng::Object* trans);
    void ToFood(eng::Object* trans);
    void Inform(const std::string& str);
    eng::Task startConvert_1();
    eng::Task startConvert_2();
    eng::Task startConvert_3();

    int32_t levelNumber() const { return level_num; }

    void onStarted() override;
    void tick() override;

  private:
    void Text(const char* key);
    eng::Ref<eng::Object> first, second, third, fourth;
    bool start = true;
    int32_t level_num = 0;
    eng::Color barrierColor{51 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1};
};

} // namespace game
