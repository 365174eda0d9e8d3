#include "game/level/cam_move.h"
#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include <algorithm>

namespace game {

void CamMove::describe(eng::TypeBuilder<CamMove>& t) {
    t.field("mainCam", &CamMove::mainCam)
        .field("camVictory", &CamMove::camVictory)
        .field("toCamVictory", &CamMove::toCamVictory)
        .field("cam_up", &CamMove::cam_up)
        .field("cam_down", &CamMove::cam_down)
        .field("toUp", &CamMove::toUp)
        .field("toDown", &CamMove::toDown)
        .field("speed", &CamMove::speed)
        .field("follow", &CamMove::follow)
        .field("playerMove", &CamMove::playerMove)
        .field("offset", &CamMove::offset)
        .field("box1", &CamMove::box1)
        .field("box2", &CamMove::box2);
}

bool EaseCamera(eng::Object& cam, const eng::Object& station, float dt, float speed) {
    eng::Vec3 to = station.position();
    // Covers a share of the remaining gap, so the motion slows near the station: at speed 2 and dt
    // 0.1 a gap of 10 shrinks to 8. The clamp keeps a long frame from overshooting.
    cam.setPosition(eng::lerp(cam.position(), to, std::clamp(dt * speed, 0.0f, 1.0f)));
    return (cam.position() - to).length() < 0.5f;
}

void CamMove::onStarted() {
    eng::Camera* cam = eng::Camera::main(world());
    mainCam = cam ? &cam->object() : nullptr;
    eng::Object* player = world().findWithTag(Tags::Player);
    playerMove = player ? player->get<PlayerMove>() : nullptr;
    camVictory = cam_up;
    // The camera keeps wherever the last level left it; begin at the station nearer the
    // player so a restarted or next level opens on its own ground.
    if (mainCam && cam_up && cam_down && player) {
        eng::Vec2 at = player->position().xy();
        // Only x and y are compared, and a tie picks the upper station.
        bool up =
            (cam_up->position().xy() - at).length() <= (cam_down->position().xy() - at).length();
        mainCam->setPosition((up ? cam_up : cam_down)->position());
    }
}

void CamMove::tick() {
    if (!mainCam) return;
    eng::Object& cam = *mainCam;
    float dt = world().time().deltaTime;
    GameManager* referee = GameManager::_instance();
    bool ended = referee && (referee->isWin || referee->gameOverShow);
    if (ended && !toCamVictory) {
        follow = toUp = toDown = false;
        // With the boxes off, no new contact should turn follow back on and pull the camera from
        // its way to camVictory.
        if (box1) box1->setEnabled(false);
        if (box2) box2->setEnabled(false);
        if (camVictory && EaseCamera(cam, *camVictory, dt, speed)) toCamVictory = true;
    }
    if (follow) {
        if (playerMove) playerMove->canSpeedUp = false;
        cam.setPosition(object().position() + offset);
    } else if (playerMove) {
        playerMove->canSpeedUp = true;
    }
    if (toUp && !follow && cam_up && EaseCamera(cam, *cam_up, dt, speed)) toUp = false;
    if (toDown && !follow && cam_down && EaseCamera(cam, *cam_down, dt, speed)) toDown = false;
}

void CamMove::onTriggerBegin(eng::Object& other) {
    bool left = other.tag == Tags::CamLeftBox;
    if (!left && other.tag != Tags::CamRigBox) return;
    // Taken at the moment of contact, so the camera doesn't jump when following starts.
    if (mainCam) offset = mainCam->position() - object().position();
    follow = true;
    bool inverse = playerMove && playerMove->isInverse;
    // Counterclockwise, the left side of an orbit runs downward and the right side upward.
    bool up = left == inverse;
    toUp = up;
    toDown = !up;
}

void CamMove::onTriggerEnd(eng::Object& other) {
    if (other.tag == Tags::CamLeftBox || other.tag == Tags::CamRigBox) follow = false;
}

} // namespace game
