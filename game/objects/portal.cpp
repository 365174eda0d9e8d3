/*
 * Keeps inPortal in step with the player entering and leaving the trigger; objects with another
 * tag do not change it.
 */
#include "game/objects/portal.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "game/level/tags.h"

namespace game {

void Portal::describe(eng::TypeBuilder<Portal>& t) {
    t.field("inPortal", &Portal::inPortal);
}

void Portal::onTriggerBegin(eng::Object& other) {
    if (other.tag == Tags::Player) inPortal = true;
}

void Portal::onTriggerEnd(eng::Object& other) {
    if (other.tag == Tags::Player) inPortal = false;
}

} // namespace game
