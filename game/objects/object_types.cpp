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
    r.add<FoodAdhere>("FoodAdhere");
    r.add<FoodMove>("FoodMove");
    r.add<FoodMoveAt>("FoodMoveAt");
    r.add<FoodTransferMove>("FoodTransferMove");
    r.add<ForMoveStop>("ForMoveStop");
    r.add<Rotate>("Rotate");
    r.add<RotateAt>("RotateAt");
    r.add<parMove>("parMove");
    r.add<FollowMouse>("FollowMouse");
    r.add<FadeSprite>("FadeSprite");
    r.add<ChangeModeSprite>("ChangeModeSprite");
    r.add<ChangeChildren>("ChangeChildren");
    r.add<DestroyAnim>("DestroyAnim");
    r.add<AttachedPlayer>("AttachedPlayer");
    r.add<test>("test");
    r.add<FlyField>("FlyField");
    r.add<SphereListener>("SphereListener");
}

} // namespace game
