#include "game/level/cam_move_advance.h"
#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/world/world.h"
#include "game/level/cam_move.h"
#include "game/level/fly_field.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/shell/level_name.h"

namespace game {

void CamMoveAdvance::describe(eng::TypeBuilder<CamMoveAdvance>& t) {
    t.field("mainCam", &CamMoveAdvance::mainCam)
        .field("camPositions", &CamMoveAdvance::camPositions)
        .field("camVictory", &CamMoveAdvance::camVictory)
        .field("toCamVictory", &CamMoveAdvance::toCamVictory)
        .field("cam_ups", &CamMoveAdvance::cam_ups)
        .field("cam_downs", &CamMoveAdvance::cam_downs)
        .field("toUp", &CamMoveAdvance::toUp)
        .field("toDown", &CamMoveAdvance::toDown)
        .field("speed", &CamMoveAdvance::speed)
        .field("follow", &CamMoveAdvance::follow)
        .field("playerMove", &CamMoveAdvance::playerMove)
        .field("offset", &CamMoveAdvance::offset)
        .field("Left2Right", &CamMoveAdvance::Left2Right)
        .field("Right2Left", &CamMoveAdvance::Right2Left)
        .method("ToRight", &CamMoveAdvance::ToRight)
        .method("ToLeft", &CamMoveAdvance::ToLeft);
}

void CamMoveAdvance::onStarted() {
    eng::Camera* cam = eng::Camera::main(world());
    mainCam = cam ? &cam->object() : nullptr;
    // Both lists get their full length up front, so a station's number is its index and a number
    // without a station stays null.
    cam_ups.assign(kStations, nullptr);
    cam_downs.assign(kStations, nullptr);
    eng::Object* player = world().findWithTag(Tags::Player);
    playerMove = player ? player->get<PlayerMove>() : nullptr;
    if (camPositions.empty()) return;
    for (auto& station : camPositions) {
        if (!station) continue;
        auto parts = SplitName(station->name);
        // The second part of the name picks the list and the third the slot: "up" with 2 fills
        // cam_ups[2]. A name with fewer than three parts, no number or a number past the lists is
        // skipped, and of two stations with the same name parts the later one wins.
        auto k = parts.size() > 2 ? ParseNumber(parts[2]) : std::nullopt;
        if (!k || *k >= static_cast<int>(kStations)) continue;
        if (parts[1] == "up") cam_ups[static_cast<size_t>(*k)] = station;
        if (parts[1] == "down") cam_downs[static_cast<size_t>(*k)] = station;
    }
    if (mainCam && cam_ups[1]) mainCam->setPosition(cam_ups[1]->position());
}

// False means either still on the way or no such station, so callers that clear their flags on
// true keep them in both cases.
bool CamMoveAdvance::EaseTo(const std::vector<eng::Ref<eng::Object>>& stations, int k) {
    if (!mainCam || k < 0 || static_cast<size_t>(k) >= stations.size() || !stations[k])
        return false;
    return EaseCamera(*mainCam, *stations[static_cast<size_t>(k)], world().time().deltaTime, speed);
}

void CamMoveAdvance::fixedTick() {
    GameManager* referee = GameManager::_instance();
    bool ended = referee && (referee->isWin || referee->isOver);
    if (ended && !toCamVictory) {
        follow = toUp = toDown = false;
        if (mainCam && camVictory &&
            EaseCamera(*mainCam, *camVictory, world().time().deltaTime, speed)) {
            // Returning here keeps the follow and station code below from moving the camera off
            // camVictory in the same step.
            toCamVictory = true;
            setEnabled(false);
            return;
        }
    }
    if (follow) {
        if (playerMove) playerMove->canSpeedUp = false;
        if (mainCam) mainCam->setPosition(object().position() + offset);
    } else if (playerMove) {
        playerMove->canSpeedUp = true;
    }
    if (!playerMove || playerMove->flyFields.empty()) return;
    for (auto& field : playerMove->flyFields) {
        if (!field || !field->inFlyField) continue;
        // The number in the field's name is the station index; a field without one moves nothing.
        if (auto k = NameNumber(field->object().name, 1)) CamMovement(*k);
    }
    if (Left2Right)
        ToRight();
    else if (Right2Left)
        ToLeft();
}

void CamMoveAdvance::CamMovement(int k) {
    if (toUp && !follow) {
        if (EaseTo(cam_ups, k)) {
            Right2Left = false;
            toUp = false;
        }
    } else if (toDown && !follow) {
        if (EaseTo(cam_downs, k)) {
            Left2Right = false;
            toDown = false;
        }
    }
}

void CamMoveAdvance::ToRight() {
    world().log().line("正在向右！！！");
    // The result is dropped, so arriving here leaves Left2Right set; CamMovement() or a contact
    // with jump field 1 clears it.
    EaseTo(cam_downs, 2);
}

void CamMoveAdvance::ToLeft() {
    world().log().line("正在向左！！！");
    EaseTo(cam_ups, 1);
}

void CamMoveAdvance::onTriggerBegin(eng::Object& other) {
    if (other.tag == Tags::CamLeftBox || other.tag == Tags::CamRigBox) {
        if (mainCam) offset = mainCam->position() - object().position();
        follow = true;
        // The right box always means up and the left one down; the player's direction plays no
        // part here.
        toUp = other.tag == Tags::CamRigBox;
        toDown = !toUp;
    } else if (other.tag == Tags::JumpField) {
        auto n = NameNumber(other.name, 1);
        // Field 3 selects the move to the right and field 1 the move to the left. Another number,
        // or none, leaves both flags as they were, and the two are never set together here.
        if (n == 3) {
            Left2Right = true;
            Right2Left = false;
        } else if (n == 1) {
            Left2Right = false;
            Right2Left = true;
        }
    }
}

// Only follow is cleared; the chosen direction stays for CamMovement() to use.
void CamMoveAdvance::onTriggerEnd(eng::Object& other) {
    if (other.tag == Tags::CamLeftBox || other.tag == Tags::CamRigBox ||
        other.tag == Tags::JumpField)
        follow = false;
}

} // namespace game
