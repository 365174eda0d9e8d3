#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include <vector>

namespace game {

class PlayerMove;

// The advanced level camera, on the object it follows: an "up" and a "down" station per
// gravity field ("<word>_up_<k>", "<word>_down_<k>", k from 0 to 9), the side follow boxes, and
// jump areas that send it sideways. It moves on the fixed steps.
class CamMoveAdvance : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<CamMoveAdvance>& t);
    static constexpr size_t kStations = 10;

    eng::Ref<eng::Object> mainCam;
    std::vector<eng::Ref<eng::Object>> camPositions; // empty means none
    eng::Ref<eng::Object> camVictory;
    bool toCamVictory = false;
    std::vector<eng::Ref<eng::Object>> cam_ups;
    std::vector<eng::Ref<eng::Object>> cam_downs;
    bool toUp = false;
    bool toDown = false;
    float speed = 2;
    bool follow = false;
    eng::Ref<PlayerMove> playerMove;
    eng::Vec3 offset;
    bool Left2Right = false;
    bool Right2Left = false;

    void CamMovement(int k);
    void ToRight();
    void ToLeft();

    void onStarted() override;
    void fixedTick() override;
    void onTriggerBegin(eng::Object& other) override;
    void onTriggerEnd(eng::Object& other) override;

  private:
    // Eases toward a station slot; false when the slot is empty or out of range.
    bool EaseTo(const std::vector<eng::Ref<eng::Object>>& stations, int k);
};

} // namespace game
