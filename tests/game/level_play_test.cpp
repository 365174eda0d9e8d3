// The two prologue help levels played through their real templates: a rule-following pilot
// wins each, and letting go loses each.
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/fly_field.h"
#include "game/objects/food_adhere.h"
#include "game/text_audio/dic_string_mgr.h"
#include "level_fixture.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using game::GameManager;
using game::PlayerMove;

namespace {

// Steers by holding and letting go only, the way a player does: it picks the next piece of
// light ahead on its orbit and holds its distance from the hole near that piece's, keeps
// clear of stones ahead, and when nothing is left around its hole it holds at the sphere's
// edge until the neighbouring field takes it over.
class Pilot {
  public:
    explicit Pilot(leveltest::LevelWorld& lw) : lw_(lw) {}

    // One frame: decide, then step.
    void fly() {
        GameManager* gm = GameManager::_instance();
        bool want = gm && gm->m_player && gm->m_player->CanStart && decide(*gm->m_player);
        if (want && !held_) lw_.h().press({640, 360});
        if (!want && held_) lw_.h().release({640, 360});
        held_ = want;
        lw_.step();
    }
    int transfers() const { return transfers_; }

  private:
    bool decide(PlayerMove& p) {
        eng::World& w = lw_.world();
        if (p.nowFlyIndex != lastField_) {
            ++transfers_;
            lastField_ = p.nowFlyIndex;
        }
        eng::Object& hole = *p.flyFields[static_cast<size_t>(p.nowFlyIndex)]->blackhole;
        eng::Vec2 c = hole.position().xy();
        eng::Vec2 me = p.object().position().xy() - c;
        float r = me.length();
        float a = std::atan2(me.y, me.x);
        auto ahead = [&](eng::Vec2 q) {
            float d = std::atan2(q.y, q.x) - a;
            while (d < 0)
                d += 2 * eng::kPi;
            return d;
        };
        // The nearest piece ahead that can be reached from this hole.
        float target = -1, best = 1e9f;
        for (game::FoodAdhere* food : w.findObjectsOfType<game::FoodAdhere>()) {
            eng::Vec2 q = food->object().position().xy() - c;
            float qr = q.length();
            if (qr > kEdge + 0.6f) continue;
            float d = ahead(q);
            if (d < best) {
                best = d;
                target = std::clamp(qr, kLow, kEdge + 0.2f);
            }
        }
        if (target < 0) return true; // nothing here: to the edge, and on to the next field
        // Stones coming up soon push the wanted height away from them.
        for (eng::Object* stone : w.findAllWithTag("Barrier")) {
            eng::Vec2 q = stone->position().xy() - c;
            if (ahead(q) > 0.9f || ahead(q) > best) continue;
            float sr = q.length();
            if (std::fabs(sr - target) < 0.65f)
                target = sr > 1.6f ? std::max(kLow, sr - 0.7f) : std::min(kEdge, sr + 0.7f);
        }
        if (r < target - 0.05f) return true;
        if (r > target + 0.05f) return false;
        return held_;
    }

    static constexpr float kLow = 0.95f; // the hole takes the player at 0.48
    static constexpr float kEdge = 2.5f;
    leveltest::LevelWorld& lw_;
    bool held_ = false;
    int lastField_ = 0;
    int transfers_ = 0;
};

struct PlayTest : ::testing::TestWithParam<const char*> {
    leveltest::LevelWorld lw;
};

TEST_P(PlayTest, APilotGathersAllTheLightAndWins) {
    std::string name = GetParam();
    ASSERT_NE(lw.open(name), nullptr);
    Pilot pilot(lw);
    GameManager* gm = nullptr;
    for (int frame = 0; frame < 60 * 150; ++frame) {
        pilot.fly();
        gm = GameManager::_instance();
        if (gm->isWin || gm->isOver) break;
    }
    ASSERT_TRUE(gm->isWin) << name << ": food left " << gm->foodAmount << ", lives " << gm->lives;
    EXPECT_FALSE(gm->isOver);
    EXPECT_GT(gm->lives, 0);
    if (name == "Level_0_2") {
        EXPECT_GE(pilot.transfers(), 1);
    }
    EXPECT_TRUE(lw.played("Victory"));
    lw.run(0.6f);
    eng::Object* line = lw.world().findByName("winText(Clone)");
    ASSERT_NE(line, nullptr);
    std::string key = "winText_0_" + name.substr(name.size() - 1);
    EXPECT_EQ(line->find("Line")->get<eng::Text>()->text, game::DicStringMgr::getText(key));
    lw.run(5.6f);
    EXPECT_TRUE(gm->gameWinCanvas->object().activeSelf());
    EXPECT_EQ(lw.world().prefs().getString("saveLevel"), name);
    EXPECT_TRUE(lw.world().prefs().hasKey("maxOpenLevel"));
}

TEST_P(PlayTest, LettingGoLosesTheLightInTheBlackHole) {
    ASSERT_NE(lw.open(GetParam()), nullptr);
    lw.run(8);
    GameManager* gm = GameManager::_instance();
    EXPECT_TRUE(gm->isOver);
    EXPECT_FALSE(gm->isWin);
    EXPECT_TRUE(gm->m_player->CollideBlackHole);
    EXPECT_TRUE(lw.played("gameOver"));
    EXPECT_TRUE(gm->gameOverCanvas->object().activeSelf());
    EXPECT_FALSE(lw.world().prefs().hasKey("maxOpenLevel"));
}

INSTANTIATE_TEST_SUITE_P(Prologue, PlayTest, ::testing::Values("Level_0_1", "Level_0_2"));

} // namespace
