/*
 * Swaps whole groups of pieces between food and barrier on a timed script. onStarted finds the
 * groups and has the level number read a second later; tick waits for play to begin and then
 * starts the sequence for that number. The sequences wait, show a cue and call ToBarrier or
 * ToFood, which change tag, FoodAdhere and colour together. Both pick their pieces by FoodMove,
 * which stays on in either state, so a group can be turned back again.
 */
#include "game/objects/food_to_barrier.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/objects/food_move.h"
#include "game/objects/food_orbit.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "game/shell/main_container.h"
#include "game/text_audio/dic_string_mgr.h"

namespace game {

void FoodToBarrier::describe(eng::TypeBuilder<FoodToBarrier>& t) {
    t.field("player", &FoodToBarrier::player)
        .field("start", &FoodToBarrier::start)
        .field("level_num", &FoodToBarrier::level_num)
        .method("GetLevelName", &FoodToBarrier::GetLevelName);
}

void FoodToBarrier::onStarted() {
    player = FindPlayerMove(world());
    first = object().find("first");
    second = object().find("second");
    third = object().find("third");
    fourth = object().find("fourth");
    barrierColor = eng::Color{51 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1};
    // tick reads level_num just once, on the first frame of play, so this call has to have run by
    // then.
    invoke("GetLevelName", 1);
}

void FoodToBarrier::GetLevelName() {
    auto parts = SplitName(LevelManager::_instance()->levelName);
    // The third part of the name holds the number. With fewer parts, or one that ParseNumber
    // rejects, level_num is 0 and tick starts no sequence.
    auto n = parts.size() > 2 ? ParseNumber(parts[2]) : std::nullopt;
    level_num = n ? *n : 0;
}

void FoodToBarrier::tick() {
    if (!player || !player->CanStart || !start) return;
    if (level_num == 3) startSequence(startConvert_3());
    if (level_num == 2) startSequence(startConvert_2());
    if (level_num == 1) startSequence(startConvert_1());
    // Cleared whether or not a number matched, so the schedule is chosen once and not started
    // again every frame.
    start = false;
}

void FoodToBarrier::ToBarrier(eng::Object* trans) {
    if (!trans) return;
    for (FoodMove* piece : trans->getAllInChildren<FoodMove>()) {
        eng::Object& o = piece->object();
        o.tag = Tags::Barrier;
        // A barrier must not count as food left, so the component that is counted goes while the
        // object itself stays.
        if (FoodAdhere* food = o.get<FoodAdhere>())
            world().destroy(food);
        else
            world().log().line(o.name + "没有FoodAdhere组件");
        if (auto* sprite = o.get<eng::SpriteRenderer>())
            world().tweens().color(sprite, barrierColor, 1);
    }
}

void FoodToBarrier::ToFood(eng::Object* trans) {
    if (!trans) return;
    for (FoodMove* piece : trans->getAllInChildren<FoodMove>()) {
        eng::Object& o = piece->object();
        o.tag = Tags::Food;
        // One FoodAdhere only: a second would count the piece twice for the win.
        if (!o.get<FoodAdhere>()) o.add<FoodAdhere>();
        if (auto* sprite = o.get<eng::SpriteRenderer>())
            world().tweens().color(sprite, eng::Color{1, 1, 1, 1}, 0.5f);
    }
}

void FoodToBarrier::Inform(const std::string& str) {
    // The cue runs as a sequence of its own, so its fade does not hold up the conversion schedule.
    if (GameManager* referee = GameManager::_instance())
        startSequence(referee->cueTextFade("textPortal", str, eng::Color{0, 1, 1, 1}));
}

void FoodToBarrier::Text(const char* key) {
    // Checked again at each cue: with the player gone or CanStart off no text appears, though the
    // conversions carry on.
    if (player && player->CanStart) Inform(DicStringMgr::getText(key));
}

eng::Task FoodToBarrier::startConvert_1() {
    co_await eng::seconds(5);
    Text(MainContainer::startConvert_1_1);
    co_await eng::seconds(1);
    ToBarrier(second.get());
}

// In seconds from the start of play: cue at 5; at 6 first becomes barrier and second food; cue at
// 8; at 9 first is food again and third barrier; at 11 cue and second to barrier together; at 14
// second returns to food. Third ends as a barrier.
eng::Task FoodToBarrier::startConvert_2() {
    co_await eng::seconds(5);
    Text(MainContainer::startConvert_2_1);
    co_await eng::seconds(1);
    ToBarrier(first.get());
    ToFood(second.get());
    co_await eng::seconds(2);
    Text(MainContainer::startConvert_2_2);
    co_await eng::seconds(1);
    ToFood(first.get());
    ToBarrier(third.get());
    co_await eng::seconds(2);
    Text(MainContainer::startConvert_2_3);
    ToBarrier(second.get());
    co_await eng::seconds(3);
    Text(MainContainer::startConvert_2_4);
    ToFood(second.get());
}

// Cues come at 5, 11 and 17 seconds, each one second ahead of its change. At 6 first and third are
// barriers, at 12 the two pairs swap, and at 18 third turns back, which leaves first as the only
// food group.
eng::Task FoodToBarrier::startConvert_3() {
    co_await eng::seconds(5);
    Text(MainContainer::startConvert_3_1);
    co_await eng::seconds(1);
    ToBarrier(first.get());
    ToBarrier(third.get());
    ToFood(second.get());
    ToFood(fourth.get());
    co_await eng::seconds(5);
    Text(MainContainer::startConvert_3_2);
    co_await eng::seconds(1);
    ToFood(first.get());
    ToFood(third.get());
    ToBarrier(second.get());
    ToBarrier(fourth.get());
    co_await eng::seconds(5);
    Text(MainContainer::startConvert_3_3);
    co_await eng::seconds(1);
    ToBarrier(third.get());
}

} // namespace game
