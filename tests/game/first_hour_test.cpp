// A new player's first hour, played through real input only: the black-hole warning before
// the first possible fall, time easing back in after a tip or a pause, and the four later
// tips at their first meeting.
#include "chapters_pilot.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level_ui/help_tip_manager.h"
#include "game/level_ui/resume_grace.h"
#include "game/level_ui/tip_watch.h"
#include "game/shell/level_manager.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

using game::GameManager;
using game::HelpTipManager;

namespace {

// Every tip panel, by its name under "HelpTips".
constexpr const char* kPanels[] = {"GetWhitePanel",     "GetBarrierPanel", "GetBluePanel",
                                   "GetBlackHolePanel", "GetClockPanel",   "GetPortalPanel",
                                   "GetSpherePanel",    "GetWavePanel"};

// The tip panel showing, if any.
eng::Object* openTip(leveltest::LevelWorld& lw) {
    for (const char* name : kPanels)
        if (eng::Object* panel = lw.world().find(std::string("HelpTips/") + name);
            panel && panel->activeInScene())
            return panel;
    return nullptr;
}

bool closeByItsButton(leveltest::LevelWorld& lw, eng::Object& tip) {
    return lw.tapOn("HelpTips/" + tip.name + "/Frame/CloseButton");
}

TEST(FirstHour, TheBlackHoleWarningComesBeforeTheFirstFallAndIdlingSurvivesTwoSeconds) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_0_1"));
    std::vector<std::string> met;
    bool warnedBeforePlay = false;
    // Until the white tip (the light under the start) has been met and closed.
    for (int f = 0; f < 60 * 20 && !(met.size() >= 2 && !openTip(lw)); ++f) {
        if (eng::Object* tip = openTip(lw)) {
            GameManager* gm = GameManager::_instance();
            if (tip->name == "GetBlackHolePanel") warnedBeforePlay = !gm->m_player->CanStart;
            met.push_back(tip->name);
            EXPECT_EQ(lw.world().time().timeScale, 0) << tip->name;
            ASSERT_TRUE(closeByItsButton(lw, *tip));
            continue;
        }
        lw.step();
    }
    ASSERT_EQ(met, (std::vector<std::string>{"GetBlackHolePanel", "GetWhitePanel"}));
    EXPECT_TRUE(warnedBeforePlay) << "the warning opened before the player could move";
    // Time comes back over the grace, never stuck below 1, while the player does nothing.
    GameManager* gm = GameManager::_instance();
    float last = lw.world().time().timeScale;
    int framesToFull = -1;
    for (int f = 0; f < 120; ++f) {
        lw.step();
        float now = lw.world().time().timeScale;
        EXPECT_GE(now, last) << "frame " << f;
        last = now;
        if (now == 1 && framesToFull < 0) framesToFull = f + 1;
        ASSERT_FALSE(gm->m_player->IsDead) << "lost " << f + 1 << " frames after the tip";
    }
    EXPECT_FALSE(gm->isOver);
    EXPECT_GT(framesToFull, 0);
    EXPECT_LE(framesToFull, static_cast<int>(game::ResumeGrace::kSeconds * 60) + 1);
    // Left alone long enough the player does fall, and no tip opens again on this save.
    lw.run(10);
    EXPECT_TRUE(gm->m_player->IsDead);
    EXPECT_EQ(openTip(lw), nullptr);
    EXPECT_EQ(lw.world().prefs().getInt("getBlackHole"), 1);
}

// The pause button let go on the very frame the warning would open: the pause comes first,
// the warning after it, never one stacked behind the other, and time is never left stopped.
TEST(FirstHour, APauseInTheFrameATipWouldOpenComesFirstAndTheTipAfter) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_0_1"));
    GameManager* gm = GameManager::_instance();
    std::string canvas = gm->object().root()->path() + "/Canvas";
    float warnAt = gm->animTime + game::TipWatch::kWarnAfter;
    // Press one frame before the timer passes the warning, let go in that frame.
    while (gm->timer + 2 * eng::Harness::kFrame <= warnAt)
        lw.step();
    eng::Object* pause = lw.world().find(canvas + "/PauseButton");
    ASSERT_TRUE(pause);
    ASSERT_TRUE(lw.tapOn(canvas + "/PauseButton"));
    EXPECT_GT(gm->timer + 1e-4f, warnAt - eng::Harness::kFrame);
    EXPECT_EQ(lw.world().time().timeScale, 0);
    EXPECT_TRUE(lw.world().find(canvas + "/PausePanel"));
    EXPECT_EQ(openTip(lw), nullptr) << "no tip behind the pause panel";
    ASSERT_TRUE(lw.tapOn(canvas + "/PausePanel/bg/ResumeButton"));
    // The warning opens as soon as the game runs again, still before play.
    for (int f = 0; f < 120 && !openTip(lw); ++f)
        lw.step();
    eng::Object* tip = openTip(lw);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->name, "GetBlackHolePanel");
    EXPECT_FALSE(gm->m_player->CanStart);
    ASSERT_TRUE(closeByItsButton(lw, *tip));
    lw.run(game::ResumeGrace::kSeconds);
    EXPECT_EQ(lw.world().time().timeScale, 1);
}

TEST(FirstHour, ATipClosedByTheBackKeyAndAPauseDuringTheGraceNeverStickTime) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_0_1"));
    lw.run(1.2f); // the warning is open
    ASSERT_NE(openTip(lw), nullptr);
    // Holding when the tip came, let go on the panel: nothing under it is pressed.
    lw.h().press({640, 200});
    lw.step();
    lw.h().release({640, 200});
    lw.step(40);
    // The back key closes the tip; time eases back in.
    lw.h().back();
    lw.step();
    EXPECT_EQ(openTip(lw), nullptr);
    EXPECT_TRUE(lw.world().time().easingIn());
    lw.step(10);
    // A back key during the grace pauses; the pause stops time and its resume eases again.
    lw.step(30);
    lw.h().back();
    lw.step();
    EXPECT_EQ(lw.world().time().timeScale, 0);
    ASSERT_TRUE(lw.tapOn(GameManager::_instance()->object().root()->path() +
                         "/Canvas/PausePanel/bg/ResumeButton"));
    EXPECT_TRUE(lw.world().time().easingIn());
    for (int f = 0; f < 92 && lw.world().time().timeScale < 1; ++f)
        lw.step();
    EXPECT_EQ(lw.world().time().timeScale, 1);
}

// Space held, as a key line of a script holds it: through a pause and a restart of the level,
// and let go in the new level, the hold ends and nothing stays pressed.
TEST(FirstHour, SpaceHeldAcrossAPauseAndALevelSwitchEndsWhenLetGo) {
    leveltest::LevelWorld lw;
    lw.seenTips();
    ASSERT_TRUE(lw.open("Level_0_1"));
    lw.pastCountdown();
    eng::Input& input = lw.world().input();
    input.holdPress(eng::Input::kSpace);
    lw.step();
    game::PlayerMove* player = GameManager::_instance()->m_player.get();
    EXPECT_TRUE(player->LeftButtonDown);
    lw.step(40);
    lw.h().back();
    lw.step();
    EXPECT_EQ(lw.world().time().timeScale, 0);
    EXPECT_TRUE(player->LeftButtonDown) << "still held behind the pause panel";
    std::string canvas = GameManager::_instance()->object().root()->path() + "/Canvas";
    ASSERT_TRUE(lw.tapOn(canvas + "/PausePanel/bg/ResumeButton"));
    EXPECT_TRUE(input.pointerHeld()) << "a tap elsewhere does not end the key's hold";
    lw.step(40);
    lw.h().back();
    lw.step();
    eng::Object* before = game::LevelManager::_instance()->cur_level.get();
    ASSERT_TRUE(lw.tapOn(canvas + "/PausePanel/bg/RestartButton"));
    lw.step(2);
    ASSERT_NE(game::LevelManager::_instance()->cur_level.get(), before);
    EXPECT_EQ(lw.world().time().timeScale, 1);
    input.holdRelease(eng::Input::kSpace);
    lw.step();
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_FALSE(GameManager::_instance()->m_player->LeftButtonDown);
}

struct Meeting {
    const char* level;
    const char* flag;
    const char* panel;
};

class FirstMeeting : public ::testing::TestWithParam<Meeting> {};

// The pilot plays the level as a player would; the tip opens once, at the first meeting, and
// is closed by its button.
TEST_P(FirstMeeting, OpensOnceAndIsClosedByItsButton) {
    const Meeting& m = GetParam();
    leveltest::LevelWorld lw;
    lw.seenTips();
    lw.world().prefs().deleteKey(m.flag);
    ASSERT_TRUE(lw.open(m.level));
    leveltest::ChapterPilot pilot(lw);
    GameManager* gm = GameManager::_instance();
    int opened = 0;
    for (int f = 0; f < 60 * 90 && !gm->isWin && !gm->isOver; ++f) {
        if (eng::Object* tip = openTip(lw)) {
            ASSERT_EQ(tip->name, m.panel);
            ++opened;
            EXPECT_EQ(lw.world().time().timeScale, 0);
            ASSERT_TRUE(closeByItsButton(lw, *tip));
            continue;
        }
        pilot.fly();
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(lw.world().prefs().getInt(m.flag), 1);
    // Played again on the same save, it stays closed.
    ASSERT_TRUE(lw.open(m.level));
    leveltest::ChapterPilot again(lw);
    for (int f = 0; f < 60 * 30; ++f) {
        ASSERT_EQ(openTip(lw), nullptr) << "frame " << f;
        again.fly();
    }
}

INSTANTIATE_TEST_SUITE_P(LaterTips, FirstMeeting,
                         ::testing::Values(Meeting{"Level_3_2", "getClock", "GetClockPanel"},
                                           Meeting{"Level_6_1", "getPortal", "GetPortalPanel"},
                                           Meeting{"Level_7_3", "getSphere", "GetSpherePanel"},
                                           Meeting{"Level_8_1", "getWave", "GetWavePanel"}),
                         [](const auto& info) { return std::string(info.param.flag); });

TEST(FirstHour, ATipFlagOfAnotherTypeCountsAsNotSeen) {
    leveltest::LevelWorld lw;
    lw.seenTips();
    lw.world().prefs().setString("getBlackHole", "1");
    ASSERT_TRUE(lw.open("Level_1_1"));
    lw.run(1.2f);
    eng::Object* tip = openTip(lw);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->name, "GetBlackHolePanel");
    ASSERT_TRUE(closeByItsButton(lw, *tip));
    EXPECT_EQ(lw.world().prefs().getInt("getBlackHole"), 1);
}

} // namespace
