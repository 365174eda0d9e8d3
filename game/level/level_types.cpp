/*
 * Puts the level's behaviour types into the engine's registry under fixed names, once per run
 * however often it is called.
 */
#include "game/level/level_types.h"
#include "engine/anim/timeline_player.h"
#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/level/cam_move.h"
#include "game/level/cam_move_advance.h"
#include "game/level/fly_field.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/play_width.h"
#include "game/level/player_collider.h"
#include "game/level/player_move.h"
#include "game/level/player_rotate.h"
#include "game/level/sphere_listener.h"

namespace game {

void registerLevelTypes() {
    static bool done = false;
    if (done) return;
    // Set before the types are added, so a call made again while adding would return at once.
    done = true;
    eng::Registry& r = eng::Registry::get();
    r.add<GameManager>("GameManager");
    r.add<PlayerMove>("PlayerMove");
    // Each name repeats its class name exactly, including the small first letter here; a changed
    // spelling would be a different key.
    r.add<playerRotate>("playerRotate");
    r.add<PlayerCollider>("PlayerCollider");
    r.add<CamMove>("CamMove");
    r.add<CamMoveAdvance>("CamMoveAdvance");
    r.add<PlayWidth>("PlayWidth");
    r.add<FoodAdhere>("FoodAdhere");
    r.add<FlyField>("FlyField");
    r.add<SphereListener>("SphereListener");
}

} // namespace game
