/*
 * Stateless helpers for the barrier stones; the sinking flag stays with the caller, which passes
 * it to StartSinking and tests it before ShrinkStep.
 */
#include "game/objects/barrier_motion.h"
#include "engine/anim/tweener.h"
#include "engine/physics/body2d.h"
#include "engine/world/world.h"
#include "game/level/tags.h"
#include <algorithm>

namespace game {

void SteerToward(eng::Object& barrier, eng::Body2D* rb, const eng::Object& target, float speed) {
    if (!rb) return;
    eng::Vec2 d = target.position().xy() - barrier.position().xy();
    rb->velocity = d.normalized() * speed;
}

void ShrinkStep(eng::Object& barrier, float dt) {
    // The cap at 1 keeps a long frame from overshooting past zero; a dt of 0.02 takes a scale of 1
    // to 0.98.
    barrier.localScale = eng::lerp(barrier.localScale, eng::Vec3{0, 0, 0}, std::min(dt, 1.0f));
    if (eng::Object* effect = barrier.find("effect"))
        if (!effect->destroyed()) barrier.world()->destroy(effect);
}

void StartSinking(eng::Behaviour& owner, bool& isDead) {
    isDead = true;
    owner.world().tweens().scale(&owner.object(), eng::Vec3{0, 0, 0}, 1);
    // The delay equals the tween's one second. DestroyMe is named by string, so a rename must be
    // made here too.
    owner.invoke("DestroyMe", 1);
}

bool IsBlackHole(const eng::Object& o) {
    return o.tag == Tags::BlackHole;
}

} // namespace game
