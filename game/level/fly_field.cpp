/*
 * Reports the player's presence in a gravity field: for as long as the player touches the trigger,
 * the field's number is read from its object name and handed to PlayerMove, and leaving the
 * trigger clears inFlyField.
 */
#include "game/level/fly_field.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/shell/level_name.h"

namespace game {

void FlyField::describe(eng::TypeBuilder<FlyField>& t) {
    t.field("inFlyField", &FlyField::inFlyField)
        .field("blackhole", &FlyField::blackhole)
        .field("FoodAmount", &FlyField::FoodAmount)
        .field("nowFood", &FlyField::nowFood)
        .field("getAllFood", &FlyField::getAllFood);
}

void FlyField::onCreated() {
    nowFood = 0;
}

void FlyField::onTriggerStay(eng::Object& other) {
    if (other.tag != Tags::Player) return;
    inFlyField = true;
    auto n = NameNumber(object().name, 1);
    // A name without a number still marks the field as entered; the player is just not told of it.
    if (!n) {
        world().log().line("FormatException: the field \"" + object().name +
                           "\" carries no number after its first \"_\"");
        return;
    }
    // Names count from 1 and NowFlyField is given a count from 0, so a field ending in "_3" passes
    // 2.
    if (auto* move = other.get<PlayerMove>()) move->NowFlyField(*n - 1);
}

void FlyField::onTriggerEnd(eng::Object& other) {
    if (other.tag == Tags::Player) inFlyField = false;
}

} // namespace game
