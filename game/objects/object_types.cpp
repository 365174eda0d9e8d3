#include "game/objects/object_types.h"
#include "engine/assets/fields.h"
#include "game/level/player_move.h"
#include "game/objects/attached_player.h"
#include "game/objects/change_children.h"
#include "game/objects/change_mode_sprite.h"
#include "game/objects/destroy_anim.h"
#include "game/objects/fade_sprite.h"
#include "game/objects/fly_field.h"
#include "game/objects/follow_mouse.h"
#include "game/objects/food_adhere.h"
#include "game/objects/food_move.h"
#include "game/objects/food_move_at.h"
#include "game/objects/food_transfer_move.h"
#include "game/objects/for_move_stop.h"
#include "game/objects/par_move.h"
#include "game/objects/rotate.h"
#include "game/objects/rotate_at.h"
#include "game/objects/sphere_listener.h"
#include "game/objects/test.h"

namespace game {

void registerObjectTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Registry& r = eng::Registry::get();

    // Food motion.
    r.add<FoodAdhere>("FoodAdhere")
        .field("player", &FoodAdhere::player)
        .field("flySpeed", &FoodAdhere::flySpeed)
        .field("shouldFly", &FoodAdhere::shouldFly);
    r.add<FoodMove>("FoodMove")
        .field("BlackHole", &FoodMove::BlackHole)
        .field("speed", &FoodMove::speed)
        .field("playermove", &FoodMove::playermove);
    r.add<FoodMoveAt>("FoodMoveAt")
        .field("BlackHole", &FoodMoveAt::BlackHole)
        .field("speed", &FoodMoveAt::speed)
        .field("playermove", &FoodMoveAt::playermove);
    using T = FoodTransferMove;
    r.add<T>("FoodTransferMove")
        .field("BlackHole1", &T::BlackHole1)
        .field("BlackHole2", &T::BlackHole2)
        .field("blackhole", &T::blackhole)
        .field("speed", &T::speed)
        .field("playermove", &T::playermove)
        .field("inPortal", &T::inPortal)
        .field("portal_out", &T::portal_out)
        .field("portal_in", &T::portal_in);
    r.add<ForMoveStop>("ForMoveStop");

    // Small scene behaviours.
    r.add<Rotate>("Rotate");
    r.add<RotateAt>("RotateAt")
        .field("rotateSpeed", &RotateAt::rotateSpeed)
        .field("target", &RotateAt::target)
        .field("clockwise", &RotateAt::clockwise);
    r.add<parMove>("parMove")
        .field("width", &parMove::width)
        .field("height", &parMove::height)
        .field("startPos", &parMove::startPos)
        .field("endPos", &parMove::endPos)
        .field("m_rect", &parMove::m_rect)
        .field("m_posX", &parMove::m_posX)
        .field("step", &parMove::step)
        .field("spendTime", &parMove::spendTime);
    r.add<FollowMouse>("FollowMouse")
        .field("rectTrans", &FollowMouse::rectTrans)
        .field("targetPos", &FollowMouse::targetPos)
        .field("moveSpeed", &FollowMouse::moveSpeed);
    r.add<FadeSprite>("FadeSprite")
        .field("fadeTime", &FadeSprite::fadeTime)
        .field("sprite", &FadeSprite::sprite)
        .field("hasWinFade", &FadeSprite::hasWinFade);
    r.add<ChangeModeSprite>("ChangeModeSprite")
        .field("offset", &ChangeModeSprite::offset)
        .field("sprite", &ChangeModeSprite::sprite);
    r.add<ChangeChildren>("ChangeChildren")
        .field("children", &ChangeChildren::children)
        .field("offset", &ChangeChildren::offset)
        .field("rotateSprite", &ChangeChildren::rotateSprite);
    r.add<DestroyAnim>("DestroyAnim").field("hasDestroy", &DestroyAnim::hasDestroy);
    r.add<AttachedPlayer>("AttachedPlayer").field("player", &AttachedPlayer::player);
    r.add<test>("test");

    // Gravity fields and sphere areas.
    r.add<FlyField>("FlyField")
        .field("inFlyField", &FlyField::inFlyField)
        .field("blackhole", &FlyField::blackhole)
        .field("FoodAmount", &FlyField::FoodAmount)
        .field("nowFood", &FlyField::nowFood)
        .field("getAllFood", &FlyField::getAllFood);
    r.add<SphereListener>("SphereListener")
        .field("sEnter", &SphereListener::sEnter)
        .field("sExit", &SphereListener::sExit)
        .field("sIn", &SphereListener::sIn)
        .field("visManager", &SphereListener::visManager)
        .field("playerMove", &SphereListener::playerMove);
}

} // namespace game
