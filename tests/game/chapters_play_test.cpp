// The chapter 1, 5, 6 and 7 levels played through their real templates: the pilot wins each
// by pressing and letting go, losing at most one life, and letting go loses each.
#include "chapters_pilot.h"
#include "dictionary_file.h"
#include "engine/io/preferences.h"
#include "engine/ui/text.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/sphere_trigger.h"
#include <gtest/gtest.h>

using game::GameManager;

namespace {

// The x and y of an object for failure messages; depth is left out.
std::string Where(const eng::Object& o) {
    eng::Vec3 p = o.position();
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Path and place of each light still listed, for the failure message. Empty entries are skipped,
// so the result is an empty string when none is left.
std::string FoodLeft(const GameManager& gm) {
    std::string out;
    for (const auto& f : gm.foodCounts)
        if (f) out += " " + f->object().path() + " " + Where(f->object());
    return out;
}

struct ChapterPlayTest : ::testing::TestWithParam<const char*> {
    // A player this far has met every tip in the prologue.
    ChapterPlayTest() { lw.seenTips(); }
    leveltest::LevelWorld lw;
};

TEST_P(ChapterPlayTest, ThePilotGathersAllTheLightLosingAtMostOneLife) {
    std::string name = GetParam();
    ASSERT_NE(lw.open(name), nullptr);
    leveltest::ChapterPilot pilot(lw);
    GameManager* gm = nullptr;
    int frame = 0;
    for (; frame < 60 * 150; ++frame) {
        pilot.fly();
        gm = GameManager::_instance();
        if (gm->isWin || gm->isOver) break;
    }
    ASSERT_TRUE(gm->isWin) << name << ": lives " << gm->lives << ", player at "
                           << Where(gm->m_player->object()) << " in field index "
                           << gm->m_player->nowFlyIndex << ", food left:" << FoodLeft(*gm);
    // With a base of 3 lives, ending on 2 passes and ending on 1 fails.
    EXPECT_GE(gm->lives, gm->livesBase - 1) << name;
    // The loop breaks before the counter goes up, hence the + 1: a win at frame index 599 is 600
    // frames, or 10.0 seconds.
    std::printf("[ pilot    ] %s won in %.1f simulated seconds, lives %d/%d\n", name.c_str(),
                static_cast<float>(frame + 1) / 60.0f, gm->lives, gm->livesBase);
    if (name.starts_with("Level_6")) {
        // The pilot counts as a jump any move of more than one unit within a frame, so the portal
        // sound is asked for as well.
        EXPECT_GE(pilot.jumps(), 1) << name << ": won without a portal";
        EXPECT_TRUE(lw.played("portal1") || lw.played("portal2") || lw.played("portal3"));
    }
    if (name == "Level_7_3") {
        // A win alone does not prove this, since the pilot turns to the triggers only when no
        // light is within its reach.
        for (game::SphereTrigger* t : lw.world().findObjectsOfType<game::SphereTrigger>()) {
            EXPECT_TRUE(t->revealed()) << t->object().path();
        }
    }
    EXPECT_TRUE(lw.played("Victory"));
    // Gives the winning line time to come up before it is looked for.
    lw.run(0.6f);
    eng::Object* line = lw.world().findByName("winText(Clone)");
    ASSERT_NE(line, nullptr);
    // Dropping the six characters of "Level_" turns "Level_7_3" into "winText_7_3". The expected
    // text is the Chinese one, read straight from the dictionary file.
    std::string key = "winText_" + name.substr(6);
    EXPECT_EQ(line->find("Line")->get<eng::Text>()->text, dictfile::Text(key));
    EXPECT_EQ(lw.world().prefs().getString("saveLevel"), name);
}

TEST_P(ChapterPlayTest, LettingGoLoses) {
    ASSERT_NE(lw.open(GetParam()), nullptr);
    lw.run(12);
    GameManager* gm = GameManager::_instance();
    EXPECT_TRUE(gm->isOver);
    EXPECT_FALSE(gm->isWin);
    // A loss must not write the key at all, so its presence is tested and not its value.
    EXPECT_FALSE(lw.world().prefs().hasKey("maxOpenLevel"));
}

// The names double as test names, so they must be unique and free of signs other than the
// underscore.
INSTANTIATE_TEST_SUITE_P(Chapters, ChapterPlayTest,
                         ::testing::Values("Level_1_1", "Level_1_2", "Level_1_3", "Level_5_1",
                                           "Level_5_2", "Level_5_3", "Level_6_1", "Level_6_2",
                                           "Level_6_3", "Level_7_1", "Level_7_2", "Level_7_3"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
