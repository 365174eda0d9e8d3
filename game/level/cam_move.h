#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/physics/colliders.h"

namespace game {

class PlayerMove;

// The simple level camera, on the object it follows: it rests at an "up" or a "down" station,
// follows that object through the side boxes keeping its offset, then eases to the station the
// box chose by the orbit's direction. After the level ends it eases to the victory station.
class CamMove : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<CamMove>& t);
    eng::Ref<eng::Object> mainCam;
    eng::Ref<eng::Object> camVictory;
    bool toCamVictory = false;
    eng::Ref<eng::Object> cam_up;
    eng::Ref<eng::Object> cam_down;
    bool toUp = false;
    bool toDown = false;
    float speed = 2;
    bool follow = false;
    eng::Ref<PlayerMove> playerMove;
    eng::Vec3 offset;
    eng::Ref<eng::Collider2D> box1;
    eng::Ref<eng::Collider2D> box2;

    void onStarted() override;
    void tick() override;
    void onTriggerBegin(eng::Object& other) override;
    void onTriggerEnd(eng::Object& other) override;
};

// Eases the camera toward a station by dt × speed; true once within half a unit of it.
bool EaseCamera(eng::Object& cam, const eng::Object& station, float dt, float speed);

} // namespace game
