#include "game/level/level_types.h"
#include "engine/anim/timeline_player.h"
#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/level/cam_move.h"
#include "game/level/cam_move_advance.h"
#include "game/level/game_manager.h"
#include "game/level/player_collider.h"
#include "game/level/player_move.h"
#include "game/level/player_rotate.h"
#include "game/objects/fly_field.h"
#include "game/objects/food_adhere.h"

namespace game {

void registerLevelTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Registry& r = eng::Registry::get();
    using G = GameManager;
    r.add<G>("GameManager")
        .field("isOver", &G::isOver)
        .field("isWin", &G::isWin)
        .field("gameOverShow", &G::gameOverShow)
        .field("gameWinShow", &G::gameWinShow)
        .field("foodAmount", &G::foodAmount)
        .field("foodCounts", &G::foodCounts)
        .field("livesBase", &G::livesBase)
        .field("lives", &G::lives)
        .field("liveImages", &G::liveImages)
        .field("liveImage", &G::liveImage)
        .field("nowLiveImage", &G::nowLiveImage)
        .field("gameWinCanvas", &G::gameWinCanvas)
        .field("gameOverCanvas", &G::gameOverCanvas)
        .field("canvas", &G::canvas)
        .field("m_player", &G::m_player)
        .field("foodEffect", &G::foodEffect)
        .field("explodeEffect", &G::explodeEffect)
        .field("bloodEffect", &G::bloodEffect)
        .field("explodeEffect_big", &G::explodeEffect_big)
        .field("foodEffect_big", &G::foodEffect_big)
        .field("deathEffect", &G::deathEffect)
        .field("CanCutDown", &G::CanCutDown)
        .field("timer", &G::timer)
        .field("tipText", &G::tipText)
        .field("animTime", &G::animTime)
        .field("tipAnimTime", &G::tipAnimTime)
        .field("cueText", &G::cueText)
        .field("showHelpTip", &G::showHelpTip)
        .field("hasWinFade", &G::hasWinFade)
        .field("startWinEffect", &G::startWinEffect)
        .field("hasSpawn", &G::hasSpawn)
        .field("winText", &G::winText)
        .field("B_player", &G::B_player)
        .method("LiveImagesFade", &G::LiveImagesFade)
        .method("LiveImageVanish", &G::LiveImageVanish);

    using P = PlayerMove;
    r.add<P>("PlayerMove")
        .field("isInfiniteMode", &P::isInfiniteMode)
        .field("angleSpeed", &P::angleSpeed)
        .field("BlackForcebase", &P::BlackForcebase)
        .field("BlackForce", &P::BlackForce)
        .field("rb", &P::rb)
        .field("LeftButtonDown", &P::LeftButtonDown)
        .field("IsStop", &P::IsStop)
        .field("flyFields", &P::flyFields)
        .field("IsDead", &P::IsDead)
        .field("CollideBlackHole", &P::CollideBlackHole)
        .field("canSpeedUp", &P::canSpeedUp)
        .field("isInverse", &P::isInverse)
        .field("inverseIndex", &P::inverseIndex)
        .field("nowFlyField", &P::nowFlyField)
        .field("canRotate", &P::canRotate)
        .field("nowFlyIndex", &P::nowFlyIndex)
        .field("CanStart", &P::CanStart)
        .field("hasReduceBlood", &P::hasReduceBlood)
        .method("ToBlackHole", &P::ToBlackHole);

    r.add<playerRotate>("playerRotate")
        .field("trans", &playerRotate::trans)
        .field("speed", &playerRotate::speed);

    r.add<PlayerCollider>("PlayerCollider")
        .field("playerMove", &PlayerCollider::playerMove)
        .field("lastOne", &PlayerCollider::lastOne);

    using C = CamMove;
    r.add<C>("CamMove")
        .field("mainCam", &C::mainCam)
        .field("camVictory", &C::camVictory)
        .field("toCamVictory", &C::toCamVictory)
        .field("cam_up", &C::cam_up)
        .field("cam_down", &C::cam_down)
        .field("toUp", &C::toUp)
        .field("toDown", &C::toDown)
        .field("speed", &C::speed)
        .field("follow", &C::follow)
        .field("playerMove", &C::playerMove)
        .field("offset", &C::offset)
        .field("box1", &C::box1)
        .field("box2", &C::box2);

    using A = CamMoveAdvance;
    r.add<A>("CamMoveAdvance")
        .field("mainCam", &A::mainCam)
        .field("camPositions", &A::camPositions)
        .field("camVictory", &A::camVictory)
        .field("toCamVictory", &A::toCamVictory)
        .field("cam_ups", &A::cam_ups)
        .field("cam_downs", &A::cam_downs)
        .field("toUp", &A::toUp)
        .field("toDown", &A::toDown)
        .field("speed", &A::speed)
        .field("follow", &A::follow)
        .field("playerMove", &A::playerMove)
        .field("offset", &A::offset)
        .field("Left2Right", &A::Left2Right)
        .field("Right2Left", &A::Right2Left)
        .method("ToRight", &A::ToRight)
        .method("ToLeft", &A::ToLeft);
}

} // namespace game
