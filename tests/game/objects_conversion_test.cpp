// The food and barrier conversion: which groups are light and which are stone, second by
// second, for each level number.
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/objects/food_to_barrier.h"
#include "level_fixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::GameManager;

namespace {

// A planet far from the player with the converter and four groups, each as the sequences
// expect them at the start: first and third light, second and fourth stone.
std::string Groups() {
    auto piece = [](const char* group, int i, bool stone) {
        std::string t = stone ? "Templates/ConvertStone" : "Templates/ConvertFood";
        return R"({"include": ")" + t + R"(", "name": ")" + group + std::to_string(i) +
               R"(", "position": [)" + std::to_string(1.0 + 0.5 * i) + ", 0]}";
    };
    std::string out = R"(,
      {"include": "Templates/Food", "name": "Keep", "position": [0, 30]},
      {"include": "Templates/BlackHoleUnit", "name": "Planet_5", "position": [20, 0],
       "set": {"Field_1": {"name": "Field_5"}},
       "children": [{"name": "Convert", "components": [{"type": "FoodToBarrier"}], "children": [)";
    const char* names[] = {"first", "second", "third", "fourth"};
    for (int g = 0; g < 4; ++g) {
        bool stone = g % 2 == 1;
        out += std::string(g ? "," : "") + R"({"name": ")" + names[g] + R"(", "children": [)" +
               piece(names[g], 1, stone) + "," + piece(names[g], 2, stone) + "]}";
    }
    return out + "]}]}";
}

struct ConversionTest : ::testing::Test {
    ConversionTest() { lw.seenTips(); }
    leveltest::LevelWorld lw;
    eng::Object* level = nullptr;

    // Play begins 1.1 s in, once the converter has read the level number.
    void load(const std::string& name) {
        level = lw.spawn(leveltest::miniLevel(name, Groups(), "[1.5, 0]",
                                              R"("BlackForcebase": 0, "canRotate": false)"));
        lw.run(1.1f);
        player().CanStart = true;
    }
    game::PlayerMove& player() { return *GameManager::_instance()->m_player; }
    eng::Object& group(const char* name) {
        return *level->find(std::string("Planet_5/Convert/") + name);
    }
    // "F" when every piece of the group is light, "B" when every piece is stone.
    std::string state(const char* name) {
        bool food = true, stone = true;
        for (auto& c : group(name).children()) {
            bool isFood = c->tag == game::Tags::Food && c->get<game::FoodAdhere>();
            bool isStone = c->tag == game::Tags::Barrier && !c->get<game::FoodAdhere>();
            food = food && isFood;
            stone = stone && isStone;
        }
        return food ? "F" : stone ? "B" : "?";
    }
    std::string states() {
        return state("first") + state("second") + state("third") + state("fourth");
    }
    bool cue() { return lw.world().findByName("textPortal(Clone)") != nullptr; }
};

struct Moment {
    float at; // seconds of play
    const char* groups;
};

struct Schedule {
    const char* level;
    std::vector<Moment> moments;
};

struct ScheduleTest : ConversionTest, ::testing::WithParamInterface<Schedule> {};

TEST_P(ScheduleTest, GroupsTurnOnTime) {
    load(GetParam().level);
    EXPECT_EQ(lw.world().findObjectOfType<game::FoodToBarrier>()->levelNumber(),
              GetParam().level[8] - '0' == 4 ? 4 : GetParam().level[8] - '0');
    float now = 0;
    for (const Moment& m : GetParam().moments) {
        lw.run(m.at - now);
        now = m.at;
        EXPECT_EQ(states(), m.groups) << "at " << m.at << " s of play";
    }
}

// first, second, third, fourth: F light, B stone. Each change comes a second after its cue.
INSTANTIATE_TEST_SUITE_P(
    Levels, ScheduleTest,
    ::testing::Values(Schedule{"Level_9_1",
                               {{5.9f, "FBFB"}, {6.1f, "FBFB"}, {20, "FBFB"}}}, // second was stone
                      Schedule{"Level_9_2",
                               {{5.9f, "FBFB"},
                                {6.1f, "BFFB"},
                                {8.9f, "BFFB"},
                                {9.1f, "FFBB"},
                                {10.9f, "FFBB"},
                                {11.1f, "FBBB"},
                                {13.9f, "FBBB"},
                                {14.1f, "FFBB"},
                                {30, "FFBB"}}},
                      Schedule{"Level_9_3",
                               {{5.9f, "FBFB"},
                                {6.1f, "BFBF"},
                                {11.9f, "BFBF"},
                                {12.1f, "FBFB"},
                                {17.9f, "FBFB"},
                                {18.1f, "FBBB"},
                                {30, "FBBB"}}},
                      Schedule{"Level_9_4", {{30, "FBFB"}}}),
    [](const auto& info) { return std::string(info.param.level); });

TEST_F(ConversionTest, LightTurnedToStoneTakesTheStoneTintAndTurnsWhiteAgainAsLight) {
    load("Level_9_2");
    auto tints = [&](eng::Color want) {
        for (auto& c : group("first").children()) {
            eng::Color got = c->get<eng::SpriteRenderer>()->color;
            EXPECT_NEAR(got.r, want.r, 1e-3f) << c->name;
            EXPECT_NEAR(got.g, want.g, 1e-3f) << c->name;
            EXPECT_NEAR(got.b, want.b, 1e-3f) << c->name;
        }
    };
    tints({1, 1, 1, 1});
    // Stone from 6 s, its tint taken over a second; light again from 9 s, over half a second.
    lw.run(7.1f);
    ASSERT_EQ(state("first"), "B");
    tints({51 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1});
    lw.run(2.6f);
    ASSERT_EQ(state("first"), "F");
    tints({1, 1, 1, 1});
}

TEST_F(ConversionTest, StoneWithoutFoodAdhereIsLoggedAndTurnsAnyway) {
    load("Level_9_1");
    lw.run(6.1f);
    EXPECT_TRUE(lw.world().log().contains("second1没有FoodAdhere组件"));
    EXPECT_EQ(states(), "FBFB");
}

TEST_F(ConversionTest, ACueIsShownOnlyWhilePlayIsOnButTheGroupsTurnRegardless) {
    load("Level_9_2");
    lw.run(4.9f);
    EXPECT_FALSE(cue());
    player().CanStart = false; // as after the player died
    lw.run(1.2f);
    EXPECT_FALSE(cue());
    EXPECT_EQ(states(), "BFFB");
}

TEST_F(ConversionTest, LightTurnedToStoneStopsFlyingAndLightIsNeverCountedTwice) {
    load("Level_9_2");
    lw.run(5.97f);
    player().CanStart = false; // the player cannot eat it, and orbits stand still
    eng::Object& piece = *group("first").child(0);
    piece.get<game::FoodAdhere>()->onTriggerBegin(*player().object().find("PlayerOverlap"));
    lw.run(0.2f);
    EXPECT_EQ(piece.get<game::FoodAdhere>(), nullptr);
    eng::Vec3 still = piece.position();
    lw.step(5);
    EXPECT_EQ((piece.position() - still).length(), 0);
    // A group that is already light stays one piece of food per piece.
    auto* convert = lw.world().findObjectOfType<game::FoodToBarrier>();
    convert->ToFood(&group("third"));
    convert->ToFood(&group("third"));
    for (auto& c : group("third").children())
        EXPECT_EQ(c->getAllInChildren<game::FoodAdhere>().size(), 1u);
}

TEST_F(ConversionTest, PlayBeginningBeforeTheLevelNumberIsReadRunsNoSequence) {
    level = lw.spawn(leveltest::miniLevel("Level_9_2", Groups(), "[1.5, 0]",
                                          R"("BlackForcebase": 0, "canRotate": false)"));
    lw.step();
    player().CanStart = true;
    lw.run(20);
    EXPECT_EQ(states(), "FBFB");
}

} // namespace
