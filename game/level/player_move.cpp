/*
 * Runs the player's frame. The tick first advances the referee's countdown and applies the win and
 * game-over effects, then, once CanStart is set, finds the field that holds the player and hands
 * that field's black hole to BlackHoleMovement. That method turns the player around the hole and
 * picks one velocity from the press state, the planet's sphere and the field. The press flags live
 * on between frames, so a hold is remembered until the pointer goes up.
 */
#include "game/level/player_move.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/fly_field.h"
#include "game/level/game_manager.h"
#include "game/level/sphere_listener.h"
#include "game/shell/level_name.h"
#include <algorithm>

namespace game {

void PlayerMove::describe(eng::TypeBuilder<PlayerMove>& t) {
    t.field("isInfiniteMode", &PlayerMove::isInfiniteMode)
        .field("angleSpeed", &PlayerMove::angleSpeed)
        .field("BlackForcebase", &PlayerMove::BlackForcebase)
        .field("BlackForce", &PlayerMove::BlackForce)
        .field("rb", &PlayerMove::rb)
        .field("LeftButtonDown", &PlayerMove::LeftButtonDown)
        .field("IsStop", &PlayerMove::IsStop)
        .field("flyFields", &PlayerMove::flyFields)
        .field("IsDead", &PlayerMove::IsDead)
        .field("CollideBlackHole", &PlayerMove::CollideBlackHole)
        .field("canSpeedUp", &PlayerMove::canSpeedUp)
        .field("isInverse", &PlayerMove::isInverse)
        .field("inverseIndex", &PlayerMove::inverseIndex)
        .field("nowFlyField", &PlayerMove::nowFlyField)
        .field("canRotate", &PlayerMove::canRotate)
        .field("nowFlyIndex", &PlayerMove::nowFlyIndex)
        .field("CanStart", &PlayerMove::CanStart)
        .field("hasReduceBlood", &PlayerMove::hasReduceBlood)
        .method("ToBlackHole", &PlayerMove::ToBlackHole);
}

// Starts the player held in place; the pull begins at its base value and may then differ from it,
// since movement reads only BlackForce.
void PlayerMove::onCreated() {
    CanStart = false;
    BlackForce = BlackForcebase;
    rb = object().get<eng::Body2D>();
}

void PlayerMove::tick() {
    eng::World& w = world();
    float dt = w.time().deltaTime;
    GameManager* referee = GameManager::_instance();
    // Called before the CanStart check, so the countdown goes on while the player is still held.
    if (referee) referee->CountDown();

    if (referee && referee->isWin) {
        // Swing to point right while rising straight up the screen.
        eng::Vec2 up = object().up();
        // Moves up a share of the way to the right each frame: at dt 0.02 the share is 0.16. The
        // cap at 1 keeps a long frame, over 0.125 s, from swinging past the target.
        object().setUp(up + (eng::Vec2{1, 0} - up) * std::min(1.0f, dt * 8));
        object().setPosition(object().position() + eng::Vec3{0, dt * 5, 0});
    }
    if (referee && referee->isOver && rb) rb->velocity = {};
    if (!CanStart) return;

    if (flyFields.empty()) {
        w.log().line("flyFields为空");
        return;
    }
    for (size_t i = 0; i < flyFields.size(); ++i) {
        const FlyField* field = flyFields[i].get();
        if (!field) continue;
        auto n = NameNumber(field->object().name, 1);
        // Field names count from 1 and nowFlyField from 0, so a field numbered 3 matches the value
        // 2. With no match, nowFlyIndex keeps its former value.
        if (n && *n - 1 == nowFlyField) {
            nowFlyIndex = static_cast<int32_t>(i);
            break;
        }
    }
    // The cast turns a negative index into a huge one, so this single comparison rejects both ends
    // of the range.
    FlyField* current = static_cast<size_t>(nowFlyIndex) < flyFields.size()
                            ? flyFields[static_cast<size_t>(nowFlyIndex)].get()
                            : nullptr;
    if (!current || !current->blackhole) {
        w.log().line("Flyfield中的blackhole没有指定");
        return;
    }
    BlackHoleMovement(*current->blackhole);
}

void PlayerMove::BlackHoleMovement(eng::Object& blackhole) {
    // Runs before the death check, because the shrinking into the hole is for a player who is
    // already dead.
    ToBlackHole();
    if (IsDead) return;

    // The planet's sphere is the first child of the black hole's parent. A level without one
    // reads as "outside the sphere".
    eng::Object* unit = blackhole.parent();
    eng::Object* sphereObject = unit ? unit->child(0) : nullptr;
    const SphereListener* sphere = sphereObject ? sphereObject->get<SphereListener>() : nullptr;
    bool inSphere = sphere && sphere->sIn;

    eng::Vec3 hole = blackhole.position();
    eng::Vec2 d = (hole.xy() - object().position().xy()).normalized();
    if (isInverse) inverseIndex = -1;
    if (canRotate)
        object().rotateAround(hole, angleSpeed * world().time().deltaTime *
                                        static_cast<float>(inverseIndex));

    // Each step may overwrite the one before; the velocity set last is the one used.
    eng::Vec2 velocity = rb ? rb->velocity : eng::Vec2{};
    const eng::Input& input = world().input();
    // With no press held the player falls toward the hole. On the frame of a press this is still
    // set first, then replaced below.
    if (!LeftButtonDown) velocity = d * BlackForce;
    if (input.pointerDown()) {
        // IsStop makes the press clear the old velocity once; the release clears it once more and
        // rearms it.
        if (!IsStop) {
            velocity = {};
            IsStop = true;
        }
        LeftButtonDown = true;
    }
    if (input.pointerUp()) {
        LeftButtonDown = false;
        if (IsStop) {
            velocity = {};
            IsStop = false;
        }
    }
    // Outside the sphere the fall wins over whatever the press or release set; only a hold inside
    // the field, below, can cancel it.
    if (!inSphere) velocity = d * BlackForce;
    if (canSpeedUp && LeftButtonDown) {
        // The tick has already checked that nowFlyIndex is inside the list; another caller must
        // make sure of the same.
        const FlyField* field = flyFields[static_cast<size_t>(nowFlyIndex)].get();
        if (inSphere)
            velocity = -d * BlackForce;
        else if (field && field->inFlyField)
            velocity = {};
    }
    if (rb) rb->velocity = velocity;
}

void PlayerMove::ToBlackHole() {
    if (!IsDead || !CollideBlackHole) return;
    if (eng::Object* effect = object().find("PlayerEffect")) effect->setActive(false);
    world().tweens().scale(&object(), eng::Vec3{0, 0, 0}, 0.5f);
}

} // namespace game
