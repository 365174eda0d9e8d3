// The two prologue help levels played through their real templates: a rule-following pilot
// wins each, closing the first-time tips it meets with taps, and goes on from one to the next
// by the win panel's "Next"; letting go loses each, and "Restart" brings a fresh level.
#include "dictionary_file.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level/fly_field.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level_ui/help_tip_manager.h"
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

    // One frame: close an open tip by its button, or decide, then step.
    void fly() {
        if (eng::Object* tip = openTip()) {
            closeTip(*tip);
            return;
        }
        GameManager* gm = GameManager::_instance();
        bool want = gm && gm->m_player && gm->m_player->CanStart && decide(*gm->m_player);
        if (want && !held_) lw_.h().press({640, 360});
        if (!want && held_) lw_.h().release({640, 360});
        held_ = want;
        lw_.step();
    }
    int transfers() const { return transfers_; }
    const std::vector<std::string>& tipsClosed() const { return tipsClosed_; }

    // The tip panel shown, if any.
    static eng::Object* openTip() {
        auto* tips = game::HelpTipManager::_instance();
        for (eng::CanvasGroup* panel : {tips->getWhiteCanvas.get(), tips->getBarrierCanvas.get(),
                                        tips->getBlueCanvas.get(), tips->getBlackHoleCanvas.get()})
            if (panel && panel->object().activeInScene()) return &panel->object();
        return nullptr;
    }

  private:
    // Lets go of the screen, then taps the panel's close button where it is drawn.
    void closeTip(eng::Object& tip) {
        if (held_) {
            lw_.h().release({640, 360});
            lw_.step();
            held_ = false;
        }
        tipsClosed_.push_back(tip.name);
        lw_.h().tap(lw_.screenOf(*tip.find("Frame/CloseButton")));
        lw_.step(); // the panel is put away on the next tween update
    }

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
    std::vector<std::string> tipsClosed_;
};

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Flies the level shown until it is won or lost, or the time runs out.
GameManager* flyToTheEnd(Pilot& pilot) {
    GameManager* gm = nullptr;
    for (int frame = 0; frame < 60 * 150; ++frame) {
        pilot.fly();
        gm = GameManager::_instance();
        if (gm->isWin || gm->isOver) break;
    }
    return gm;
}

struct PlayTest : ::testing::TestWithParam<const char*> {
    leveltest::LevelWorld lw;
};

TEST_P(PlayTest, APilotGathersAllTheLightAndWins) {
    std::string name = GetParam();
    ASSERT_NE(lw.open(name), nullptr);
    Pilot pilot(lw);
    GameManager* gm = flyToTheEnd(pilot);
    ASSERT_TRUE(gm->isWin) << name << ": food left " << gm->foodAmount << ", lives " << gm->lives;
    EXPECT_FALSE(gm->isOver);
    EXPECT_GT(gm->lives, 0);
    // The first piece of light opens its tip on a fresh save; it was closed by its button.
    EXPECT_TRUE(contains(pilot.tipsClosed(), "GetWhitePanel"));
    EXPECT_EQ(lw.world().prefs().getInt("getWhite"), 1);
    EXPECT_EQ(lw.world().time().timeScale, 1);
    if (name == "Level_0_2") {
        EXPECT_GE(pilot.transfers(), 1);
    }
    EXPECT_TRUE(lw.played("Victory"));
    lw.run(0.6f);
    eng::Object* line = lw.world().findByName("winText(Clone)");
    ASSERT_NE(line, nullptr);
    std::string key = "winText_0_" + name.substr(name.size() - 1);
    EXPECT_EQ(line->find("Line")->get<eng::Text>()->text, dictfile::Text(key));
    lw.run(5.6f);
    EXPECT_TRUE(gm->gameWinCanvas->object().activeSelf());
    EXPECT_EQ(lw.world().prefs().getString("saveLevel"), name);
    EXPECT_TRUE(lw.world().prefs().hasKey("maxOpenLevel"));
}

TEST_P(PlayTest, LettingGoLosesTheLightInTheBlackHole) {
    ASSERT_NE(lw.open(GetParam()), nullptr);
    // Each run stops when a tip freezes the game (light met on the way down, the black hole).
    std::vector<std::string> met;
    for (int i = 0; i < 4 && !GameManager::_instance()->isOver; ++i) {
        lw.run(8);
        eng::Object* tip = Pilot::openTip();
        if (!tip) continue;
        EXPECT_EQ(lw.world().time().timeScale, 0);
        met.push_back(tip->name);
        ASSERT_TRUE(lw.tapOn("HelpTips/" + tip->name + "/Frame/CloseButton"));
        EXPECT_TRUE(lw.world().time().easingIn());
    }
    EXPECT_TRUE(contains(met, "GetBlackHolePanel"));
    lw.run(2);
    EXPECT_EQ(Pilot::openTip(), nullptr);
    GameManager* gm = GameManager::_instance();
    EXPECT_TRUE(gm->isOver);
    EXPECT_FALSE(gm->isWin);
    EXPECT_TRUE(gm->m_player->CollideBlackHole);
    EXPECT_TRUE(lw.played("gameOver"));
    EXPECT_TRUE(gm->gameOverCanvas->object().activeSelf());
    EXPECT_FALSE(lw.world().prefs().hasKey("maxOpenLevel"));
}

TEST_P(PlayTest, RestartAfterALossGivesAFreshLevel) {
    std::string name = GetParam();
    lw.seenTips();
    eng::Object* first = lw.open(name);
    ASSERT_NE(first, nullptr);
    lw.step();
    int foodAtStart = GameManager::_instance()->foodAmount;
    lw.run(8);
    GameManager* lost = GameManager::_instance();
    ASSERT_TRUE(lost->isOver);
    eng::Ref<eng::Object> old(first);

    ASSERT_TRUE(lw.tapOn(name + "(Clone)/Canvas/GameOverPanel/RestartButton"));
    eng::Object* fresh = game::LevelManager::_instance()->cur_level.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    EXPECT_FALSE(old->activeSelf());
    lw.step();
    GameManager* gm = GameManager::_instance();
    ASSERT_NE(gm, lost);
    EXPECT_FALSE(gm->isOver);
    EXPECT_EQ(gm->lives, gm->livesBase);
    EXPECT_FALSE(gm->gameOverCanvas->object().activeSelf());
    lw.run(1.1f);
    EXPECT_FALSE(old) << "the lost level is destroyed a second later";
    EXPECT_EQ(lw.world().findObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(static_cast<int>(lw.world().findObjectsOfType<game::FoodAdhere>(true).size()),
              foodAtStart);
    EXPECT_EQ(gm->foodAmount, foodAtStart);
    EXPECT_EQ(lw.world().time().timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Prologue, PlayTest, ::testing::Values("Level_0_1", "Level_0_2"));

// A new player's road through the prologue in one run: the tips of the first level, its win
// panel's "Next", the second level won without the tips already seen, and its "Next" into the
// prologue's word level.
TEST(Prologue, APilotPlaysFromTheFirstHelpLevelIntoTheSecond) {
    leveltest::LevelWorld lw;
    ASSERT_NE(lw.open("Level_0_1"), nullptr);
    Pilot pilot(lw);
    ASSERT_TRUE(flyToTheEnd(pilot)->isWin);
    EXPECT_TRUE(contains(pilot.tipsClosed(), "GetWhitePanel"));
    lw.run(6.6f);
    eng::Ref<eng::Object> first(game::LevelManager::_instance()->cur_level.get());
    ASSERT_TRUE(lw.tapOn("Level_0_1(Clone)/Canvas/GameWinPanel/NextButton"));

    eng::Object* second = game::LevelManager::_instance()->cur_level.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "Level_0_2(Clone)");
    EXPECT_FALSE(first->activeSelf());
    lw.step();
    EXPECT_EQ(game::LevelManager::_instance()->levelName, "Level_0_2");
    size_t closedBefore = pilot.tipsClosed().size();
    GameManager* gm = flyToTheEnd(pilot);
    ASSERT_TRUE(gm->isWin) << "food left " << gm->foodAmount << ", lives " << gm->lives;
    EXPECT_FALSE(first) << "the first level is gone";
    std::vector<std::string> later(pilot.tipsClosed().begin() + closedBefore,
                                   pilot.tipsClosed().end());
    EXPECT_FALSE(contains(later, "GetWhitePanel")) << "a tip shows once per save";
    EXPECT_EQ(lw.world().prefs().getString("saveLevel"), "Level_0_2");

    lw.run(6.6f);
    ASSERT_TRUE(lw.tapOn("Level_0_2(Clone)/Canvas/GameWinPanel/NextButton"));
    eng::Object* word = game::LevelManager::_instance()->cur_level.get();
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->name, "Level_0_3(Clone)") << "the prologue ends in its word level";
    EXPECT_FALSE(second->activeSelf());
}

} // namespace
