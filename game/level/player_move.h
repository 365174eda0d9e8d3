#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/physics/body2d.h"
#include <cstdint>
#include <vector>

namespace game {

class FlyField;

// The player: always held by the black hole of the field it is in. It orbits that hole; left
// alone it falls inward, a held press makes it climb inside the planet's sphere and hover
// outside it while the field still holds it. It also drives the level's start countdown.
class PlayerMove : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<PlayerMove>& t);
    bool isInfiniteMode = false;
    float angleSpeed = 30;    // degrees per second
    float BlackForcebase = 2; // units per second
    float BlackForce = 0;
    eng::Ref<eng::Body2D> rb;
    bool LeftButtonDown = false;
    bool IsStop = false;
    // Empty means none: no field is known and the player cannot move.
    std::vector<eng::Ref<FlyField>> flyFields;
    bool IsDead = false;
    bool CollideBlackHole = false;
    bool canSpeedUp = true;
    bool isInverse = false;
    int32_t inverseIndex = 1;
    bool canRotate = true;
    int32_t nowFlyIndex = 0;
    bool CanStart = false;
    bool hasReduceBlood = false;

    // The field that holds the player, as its number minus 1; written by the fields.
    int32_t NowFlyField() const { return nowFlyField; }
    void NowFlyField(int32_t value) { nowFlyField = value; }

    void BlackHoleMovement(eng::Object& blackhole);
    void ToBlackHole();

    void onCreated() override;
    void tick() override;

  private:
    int32_t nowFlyField = 0;
};

} // namespace game
