/*
 * Enters the behaviour types of the level objects in the engine's registry, each under a string
 * name. One function does it all, and a static flag makes every call after the first return
 * without touching the registry.
 */
#include "game/objects/object_types.h"
#include "engine/assets/fields.h"
#include "game/level/player_move.h"
#include "game/objects/attached_player.h"
#include "game/objects/baozha.h"
#include "game/objects/barrier_360_move.h"
#include "game/objects/barrier_45_move.h"
#include "game/objects/barrier_any_move.h"
#include "game/objects/barrier_move.h"
#include "game/objects/blackhole_explode.h"
#include "game/objects/boundary_manager.h"
#include "game/objects/change_children.h"
#include "game/objects/change_mode_sprite.h"
#include "game/objects/destroy_anim.h"
#include "game/objects/fade_sprite.h"
#include "game/objects/fixed_portal_manager.h"
#include "game/objects/follow_mouse.h"
#include "game/objects/food_move.h"
#include "game/objects/food_move_at.h"
#include "game/objects/food_to_barrier.h"
#include "game/objects/food_transfer_move.h"
#include "game/objects/for_move_stop.h"
#include "game/objects/infinite_score.h"
#include "game/objects/infnite_barrier_move.h"
#include "game/objects/par_move.h"
#include "game/objects/portal.h"
#include "game/objects/random_portal_manager.h"
#include "game/objects/rotate.h"
#include "game/objects/rotate_at.h"
#include "game/objects/scale_anim.h"
#include "game/objects/set_boundary.h"
#include "game/objects/spawn_barrier_chapter7.h"
#include "game/objects/spawn_barriers.h"
#include "game/objects/spawn_manager.h"
#include "game/objects/sphere_trigger.h"
#include "game/objects/test.h"
#include "game/objects/view_corner.h"
#include "game/objects/visible_manager.h"
#include "game/objects/wave_manager.h"
#include "game/objects/wave_move.h"
#include "game/objects/white_portal_manager.h"

namespace game {

void registerObjectTypes() {
    // The flag lasts as long as the program and is a plain bool, so the calls have to come from
    // one thread.
    static bool done = false;
    if (done) return;
    // Set ahead of the adds, so a call made while they run would return at once as well.
    done = true;
    eng::Registry& r = eng::Registry::get();
    // A new behaviour needs its header among the includes and its own add here. The string is a
    // separate key: renaming the class does not change it, and changing it breaks whatever looks
    // the type up by the old name.
    r.add<FoodMove>("FoodMove");
    r.add<FoodMoveAt>("FoodMoveAt");
    r.add<FoodTransferMove>("FoodTransferMove");
    r.add<ForMoveStop>("ForMoveStop");
    r.add<Rotate>("Rotate");
    r.add<RotateAt>("RotateAt");
    // The key repeats the class name letter for letter, small first letter included, as it does
    // for test below.
    r.add<parMove>("parMove");
    r.add<FollowMouse>("FollowMouse");
    r.add<FadeSprite>("FadeSprite");
    r.add<ChangeModeSprite>("ChangeModeSprite");
    r.add<ChangeChildren>("ChangeChildren");
    r.add<DestroyAnim>("DestroyAnim");
    r.add<AttachedPlayer>("AttachedPlayer");
    r.add<ViewCorner>("ViewCorner");
    r.add<test>("test");
    // Portals, the food and barrier conversion, sphere visibility and hidden food.
    r.add<Portal>("Portal");
    // Portal only records that the player is inside; moving the player is a manager's work, so a
    // portal level needs a manager type as well as Portal.
    r.add<FixedPortalManager>("FixedPortalManager");
    r.add<RandomPortalManager>("RandomPortalManager");
    r.add<WhitePortalManager>("WhitePortalManager");
    // Picks its pieces by FoodMove alone, so pieces that carry FoodMoveAt or FoodTransferMove
    // instead are never converted.
    r.add<FoodToBarrier>("FoodToBarrier");
    r.add<VisibleManager>("VisibleManager");
    r.add<SphereTrigger>("SphereTrigger");
    // Barriers, spawners, waves, black-hole events and boundaries.
    r.add<Barrier_Move>("Barrier_Move");
    r.add<Barrier_45_Move>("Barrier_45_Move");
    r.add<Barrier_360_Move>("Barrier_360_Move");
    r.add<Barrier_any_Move>("Barrier_any_Move");
    // Spelled exactly as the class is; correcting the spelling in one place only would make key
    // and class differ.
    r.add<InfniteBarrierMove>("InfniteBarrierMove");
    r.add<SpawnBarriers>("SpawnBarriers");
    r.add<SpawnBarrier_chapter7>("SpawnBarrier_chapter7");
    r.add<SpawnManager>("SpawnManager");
    r.add<WaveManager>("WaveManager");
    r.add<WaveMove>("WaveMove");
    r.add<BlackholeExplode>("BlackholeExplode");
    r.add<ScaleAnim>("ScaleAnim");
    r.add<Baozha>("Baozha");
    r.add<BoundaryManager>("BoundaryManager");
    r.add<SetBoundary>("SetBoundary");
    r.add<InfiniteScore>("InfiniteScore");
}

} // namespace game
