/*
 * Lets a piece of food orbit one black hole and then cross to a second. onStarted draws one portal
 * pair for the piece. Touching the entrance sets inPortal, which switches tick from orbiting to a
 * straight glide to the exit; touching the exit clears the flag and makes BlackHole2 the new
 * centre.
 */
#include "game/objects/food_transfer_move.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/objects/food_orbit.h"

namespace game {

void FoodTransferMove::describe(eng::TypeBuilder<FoodTransferMove>& t) {
    t.field("BlackHole1", &FoodTransferMove::BlackHole1)
        .field("BlackHole2", &FoodTransferMove::BlackHole2)
        .field("blackhole", &FoodTransferMove::blackhole)
        .field("speed", &FoodTransferMove::speed)
        .field("playermove", &FoodTransferMove::playermove)
        .field("inPortal", &FoodTransferMove::inPortal)
        .field("portal_out", &FoodTransferMove::portal_out)
        .field("portal_in", &FoodTransferMove::portal_in);
}

void FoodTransferMove::onStarted() {
    playermove = FindPlayerMove(world());
    EnsureFadeSprite(object());
    const WhitePortalPairs* pairs = whitePortals ? whitePortals() : nullptr;
    if (pairs && !pairs->portal_out.empty()) {
        auto k = static_cast<size_t>(
            world().random().range(0, static_cast<int>(pairs->portal_out.size())));
        portal_out = pairs->portal_out[k];
        // An exit with no entrance at the same index leaves portal_in null; nothing then sets
        // inPortal, so the glide never begins.
        portal_in = k < pairs->portal_in.size() ? pairs->portal_in[k] : nullptr;
    }
    blackhole = BlackHole1;
}

void FoodTransferMove::tick() {
    if (!BlackHole1 || !playermove || !playermove->CanStart) return;
    if (!inPortal) {
        OrbitStep(object(), blackhole.get(), playermove.get(), speed);
        return;
    }
    if (!portal_out || !portal_in) return;
    eng::Vec3 from = object().position();
    eng::Vec3 to = portal_out->position();
    eng::Vec3 gap = to - from;
    float step = 2 * world().time().deltaTime;
    float left = gap.length();
    // The last step lands exactly on the exit, and a gap of zero is never divided by. At 2 units
    // per second a frame of 0.02 s covers 0.04 units.
    object().setPosition(left <= step ? to : from + gap * (step / left));
}

void FoodTransferMove::onTriggerBegin(eng::Object& other) {
    if (portal_in && &other == portal_in.get()) inPortal = true;
    if (portal_out && &other == portal_out.get()) {
        inPortal = false;
        blackhole = BlackHole2;
        if (BlackHole2) object().setParent(BlackHole2.get(), true);
    }
}

} // namespace game
