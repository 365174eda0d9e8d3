/*
 * Logs the other object's name when a collision begins.
 */
#include "game/objects/test.h"
#include "engine/world/world.h"

namespace game {

void test::onCollisionBegin(eng::Object& other) {
    world().log().line(other.name);
}

} // namespace game
