// The level menus of help and collect levels, driven by taps on their laid-out buttons and by
// the back key: pause and resume, the back-key guard, restart, quit, next, and the music.
#include "dictionary_file.h"
#include "engine/audio/audio.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level_ui/back_main_menu.h"
#include "game/level_ui/collect_ui_manager.h"
#include "game/level_ui/help_ui_manager.h"
#include "game/level_ui/level_menu.h"
#include "game/level_ui/resume_grace.h"
#include "game/level_ui/ui_manager.h"
#include "game/objects/for_test.h"
#include "game/text_audio/audio_manager.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

using game::GameManager;
using game::LevelManager;

namespace {

// A collect level: the shared canvas as every collect level includes it, and two pieces of
// light far from the player.
constexpr const char* kFarFood = R"(,
  {"include": "Templates/Food", "name": "Food_1", "position": [0, 2.4]},
  {"include": "Templates/Food", "name": "Food_2", "position": [0, -2.4]})";

// Shared by the menu tests. root holds the path of the spawned level, so one of the open helpers,
// or the test itself, must set it before at or paused is used.
struct MenuTest : ::testing::Test {
    leveltest::LevelWorld lw;
    std::string root;

    // A first-time tip would also stop time, and paused looks at the time scale, so the tips are
    // marked as seen before a level opens.
    MenuTest() { lw.seenTips(); }
    // A help level through the level switcher.
    void openHelp(const std::string& name = "Level_0_1") {
        // A failed ASSERT in a helper returns from the helper alone. The test body then goes on
        // with an empty root, and its lookups fail after this one.
        ASSERT_NE(lw.open(name), nullptr);
        root = name + "(Clone)";
    }
    void openCollect(const std::string& name = "Level_9_9") {
        // This spawns the level directly and leaves the level switcher out, so tests that ask
        // LevelManager for the current level use openHelp instead.
        lw.spawn(leveltest::miniLevel(name, kFarFood), name);
        root = name + "(Clone)";
    }
    // The world's lookup gives null for a hidden object, so the tests use a null result to mean
    // "not shown". To reach a hidden panel, find it from its parent object.
    eng::Object* at(const std::string& path) { return lw.world().find(root + "/" + path); }
    bool paused() {
        eng::Object* panel = lw.world().find(root + "/Canvas/PausePanel");
        // Both conditions are needed: a stopped clock alone could come from something else, and a
        // panel alone doesn't stop play.
        return panel && lw.world().time().timeScale == 0;
    }
    int clicks() {
        int n = 0;
        // rfind with position 0 can match only at the start, so this counts the effects whose
        // names begin with "click", whichever variant was played.
        for (const std::string& e : lw.effects())
            n += e.rfind("click", 0) == 0;
        return n;
    }
    float timeScale() { return lw.world().time().timeScale; }
};

TEST_F(MenuTest, ThePauseButtonFreezesTheLevelAndResumeLetsItGo) {
    openHelp();
    lw.step(5);
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PauseButton"));
    EXPECT_TRUE(paused());
    EXPECT_TRUE(at("Canvas/PausePanel")->activeSelf());
    EXPECT_TRUE(lw.world().audio().musicPaused());
    EXPECT_EQ(game::HelpUIManager::_instance()->state, game::HelpUIManager::UIState::Pause);
    EXPECT_EQ(clicks(), 1) << "a help level's pause button clicks once";
    double frozenAt = lw.world().time().time;
    lw.step(30);
    // Exact equality is meant: thirty frames under the panel must add nothing to game time.
    EXPECT_EQ(lw.world().time().time, frozenAt);

    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PausePanel/bg/ResumeButton"));
    // Time eases back in over the resume grace.
    EXPECT_TRUE(lw.world().time().easingIn());
    EXPECT_FALSE(at("Canvas/PausePanel"));
    EXPECT_FALSE(lw.world().audio().musicPaused());
    EXPECT_EQ(game::HelpUIManager::_instance()->state, game::HelpUIManager::UIState::Main);
    // One click came from the pause button and one from the resume button.
    EXPECT_EQ(clicks(), 2);
}

TEST_F(MenuTest, ACollectLevelsPauseButtonClicksTwiceAndPausesThroughTheSharedCanvas) {
    openCollect();
    lw.step(5);
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PauseButton"));
    EXPECT_TRUE(paused());
    EXPECT_EQ(game::CollectUIManager::_instance()->state, game::CollectUIManager::UIState::Pause);
    // The same tap gives two clicks here and one in a help level, so the two kinds of level can't
    // share one expected count.
    EXPECT_EQ(clicks(), 2);
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PausePanel/bg/ResumeButton"));
    EXPECT_TRUE(lw.world().time().easingIn());
    // The time scale is still easing right after the tap. Only after the full grace can it be
    // compared with 1 exactly.
    lw.run(game::ResumeGrace::kSeconds);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(game::CollectUIManager::_instance()->state, game::CollectUIManager::UIState::Main);
}

TEST_F(MenuTest, ATimeChangeEndingUnderThePausePanelLeavesPlayStopped) {
    openCollect();
    lw.step(5);
    // The change asks for double speed for five real seconds, which go on counting while the game
    // is paused.
    GameManager::_instance()->startSequence(GameManager::_instance()->ChangeTimeScale(2, 5));
    lw.step(60);
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PauseButton"));
    double frozenAt = lw.world().time().time;
    // One second passed before the pause, so five more take the change past its end. When it ends
    // it must not write 1 over the 0 of the pause, and resuming must not bring back the old factor
    // of 2.
    lw.step(5 * 60); // the change's five real seconds end while the panel shows
    EXPECT_TRUE(paused());
    EXPECT_EQ(lw.world().time().time, frozenAt);
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PausePanel/bg/ResumeButton"));
    lw.run(game::ResumeGrace::kSeconds);
    EXPECT_EQ(timeScale(), 1) << "the change is over; resuming brings back normal time";
}

// The guard counts the controller's frames: the 30th is the first whose release counts, and
// an honoured press starts the count again.
struct GuardCase {
    const char* level; // nullptr: a small collect level
    int frame;         // the frame, from the level's first, in which the back key is released
    bool pauses;
};

// Joins the menu fixture with a parameter, so the same guard test runs on both kinds of level.
struct BackKeyTest : MenuTest, ::testing::WithParamInterface<GuardCase> {};

TEST_P(BackKeyTest, TheBackKeyCountsOnlyAfterThirtyFrames) {
    GuardCase c = GetParam();
    if (c.level)
        openHelp(c.level);
    else
        openCollect();
    // One frame is held back because the key is released in the step that follows it: for case 29,
    // 28 frames pass and the release falls in the 29th.
    lw.step(c.frame - 1);
    lw.h().back();
    lw.step();
    EXPECT_EQ(paused(), c.pauses);
}

// A help level, a small collect level, and shipped collect levels.
INSTANTIATE_TEST_SUITE_P(
    Guard, BackKeyTest,
    ::testing::Values(GuardCase{"Level_0_1", 29, false}, GuardCase{"Level_0_1", 30, true},
                      GuardCase{nullptr, 29, false}, GuardCase{nullptr, 30, true},
                      GuardCase{"Level_1_1", 29, false}, GuardCase{"Level_1_1", 30, true},
                      GuardCase{"Level_8_3", 29, false}, GuardCase{"Level_8_3", 30, true}));

struct SecondBackKeyTest : MenuTest, ::testing::WithParamInterface<bool> {};

TEST_P(SecondBackKeyTest, ASecondBackKeyTooSoonIsIgnoredAndOneLaterResumes) {
    if (GetParam())
        openHelp();
    else
        openCollect();
    // 29 frames and the one with the release make 30, the first frame that counts.
    lw.step(29);
    lw.h().back();
    lw.step();
    ASSERT_TRUE(paused());
    // Nine frames and the one with the release make ten since the pause, too few for the guard.
    lw.step(9);
    lw.h().back();
    lw.step();
    EXPECT_TRUE(paused()) << "ten frames after the pause";
    // Twenty more make 30 since the pause. This resumes only if the ignored press left the count
    // alone, and if frames are counted while time is stopped.
    lw.step(19);
    lw.h().back();
    lw.step();
    EXPECT_FALSE(paused());
    EXPECT_TRUE(lw.world().time().easingIn());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SecondBackKeyTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Help" : "Collect"; });

TEST_F(MenuTest, APauseDuringTheStartCountdownHoldsTheCountdown) {
    openHelp();
    // 40 frames get past the back-key guard while the countdown is still running.
    lw.step(40);
    lw.h().back();
    lw.step();
    ASSERT_TRUE(paused());
    float countdown = GameManager::_instance()->timer;
    // 600 frames are about ten seconds, far longer than the countdown itself, so any leak through
    // the pause would show.
    lw.step(600);
    EXPECT_EQ(GameManager::_instance()->timer, countdown);
    EXPECT_FALSE(GameManager::_instance()->m_player->CanStart);
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PausePanel/bg/ResumeButton"));
    // Long enough for the resume grace and for what was left of the countdown.
    lw.run(3.5f);
    EXPECT_TRUE(GameManager::_instance()->m_player->CanStart);
}

TEST_F(MenuTest, QuitFromThePausePanelReturnsToTheSelectScreenRunning) {
    openHelp();
    lw.step(5);
    // A Ref can be tested after its object has been destroyed, which a plain pointer can't. The
    // check below that the level is gone depends on it.
    eng::Ref<eng::Object> level(LevelManager::_instance()->cur_level.get());
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PauseButton"));
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PausePanel/bg/QuitButton"));
    // Checked before any step: quitting sets normal time at once, without the easing that resuming
    // uses.
    EXPECT_EQ(timeScale(), 1);
    lw.step(2);
    EXPECT_TRUE(lw.selectScreenShown()) << "the menu opens on its select screen";
    EXPECT_FALSE(level) << "the play level is gone";
    EXPECT_TRUE(LevelManager::_instance()->start_0->activeSelf());
    EXPECT_FALSE(lw.world().audio().musicPaused());
    EXPECT_EQ(game::AudioManager::_instance()->state, game::AudioManager::kMenuState);
}

TEST_F(MenuTest, OnceTheLevelIsOverThePauseButtonGoesAndTheBackKeyNoLongerPauses) {
    lw.spawn(leveltest::miniLevel("Level_9_9"), "Level_9_9"); // no light: won at once
    root = "Level_9_9(Clone)";
    // 40 frames rule out the back-key guard as the reason for the refusal, so what stops the pause
    // is that the level is over.
    lw.step(40);
    ASSERT_TRUE(GameManager::_instance()->isWin);
    EXPECT_FALSE(at("Canvas/PauseButton"));
    lw.h().back();
    lw.step();
    EXPECT_FALSE(paused());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(MenuTest, TheNoBarrierModeCountsTheLightLeftOnThePauseButton) {
    // The mode is a static, so it has to be set before the level opens and put back for later
    // tests.
    game::ForTest::noBarrier = true;
    openCollect();
    lw.step(2);
    eng::Object* counter = at("Canvas/PauseButton/FoodGetText");
    // Reset before the ASSERT, since a failure there leaves the test and would keep the mode on
    // for the rest of the run.
    game::ForTest::noBarrier = false;
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->get<eng::Text>()->text, "Amount:2");
}

TEST_F(MenuTest, WithoutTheNoBarrierModeTheCounterStaysHidden) {
    openCollect();
    lw.step(2);
    EXPECT_EQ(at("Canvas/PauseButton/FoodGetText"), nullptr);
}

TEST_F(MenuTest, TheCaptionNamesTheChapterAndStageOfTheLevel) {
    openCollect("Level_3_2");
    lw.step();
    // The first number of the level's name picks the chapter text and the second the stage title:
    // Level_3_2 gives chapter_3 and chapter_title_2.
    EXPECT_EQ(at("Canvas/BeginText/chapter")->get<eng::Text>()->text, dictfile::Text("chapter_3"));
    EXPECT_EQ(at("Canvas/BeginText/titleOrder")->get<eng::Text>()->text,
              dictfile::Text("chapter_title_2"));
}

TEST_F(MenuTest, NoFrameShowsTheEndPanelsOrThePausePanelWhenALevelOpens) {
    openHelp();
    // Before the level's first frame: as authored.
    for (const char* panel : {"Canvas/GameWinPanel", "Canvas/GameOverPanel", "Canvas/PausePanel"})
        EXPECT_EQ(at(panel), nullptr) << panel;
    for (const char* panel : {"GameWinPanel", "GameOverPanel", "PausePanel"}) {
        // Searching from the canvas reaches the hidden panels, which the world's lookup above
        // doesn't return. Their alpha must be 0 too, so that switching one on can't flash it for a
        // frame.
        eng::Object* p = lw.world().find(root + "/Canvas")->find(panel);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->get<eng::CanvasGroup>()->alpha, 0) << panel;
    }
}

TEST_F(MenuTest, TheFadeOverlayOpensTheLevelOutOfBlackAndGoes) {
    openHelp();
    lw.step();
    eng::Object* fade = at("Canvas/FadePanel(Clone)");
    ASSERT_NE(fade, nullptr);
    // The overlay exists after the first frame, and its colour is read a frame later, when it must
    // still be almost fully opaque.
    lw.step();
    eng::Image* image = fade->get<eng::Image>();
    EXPECT_GT(image->drawColor().a, 0.95f);
    EXPECT_EQ(image->color.r, 0);
    // The overlay covers the canvas, so it must not catch the taps meant for the buttons under it.
    EXPECT_FALSE(image->raycastTarget);
    lw.run(1.6f);
    EXPECT_FALSE(fade->activeSelf());
}

// The stage is raised as a number, so Level_10_9 gives Level_10_10. No check is made that the next
// level exists, and a name without two numbers gives an empty string.
TEST(LevelMenuNext, TheNextLevelKeepsTheChapterOrTheProloguesNumbering) {
    struct Case {
        const char* name;
        bool help;
        const char* next;
    } cases[] = {{"Level_0_1", true, "Level_0_2"},
                 {"Level_0_2", true, "Level_0_3"},
                 {"Level_3_2", false, "Level_3_3"},
                 {"Level_3_3", false, "Level_3_4"},
                 {"Level_5_3", false, "Level_5_4"},
                 {"Level_10_9", false, "Level_10_10"},
                 {"Start_0", false, ""},
                 {"Level_x_y", false, ""},
                 {"", true, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(game::LevelMenu::NextName(c.name, c.help), c.next) << c.name;
}

TEST_F(MenuTest, RestartDuringTheWinWaitGivesOneFreshLevelAndNoLateWinPanel) {
    openHelp();
    lw.step();
    eng::Ref<eng::Object> old(LevelManager::_instance()->cur_level.get());
    // Removing all the light wins the level without playing it.
    for (game::FoodAdhere* food : lw.world().findObjectsOfType<game::FoodAdhere>())
        lw.world().destroy(&food->object());
    lw.step(2);
    ASSERT_TRUE(GameManager::_instance()->isWin);
    // The restart comes three seconds into the wait between the win and its panel.
    lw.run(3);
    game::HelpUIManager::_instance()->ButtonDown("Restart");
    eng::Object* fresh = LevelManager::_instance()->cur_level.get();
    ASSERT_NE(fresh, old.get());
    // Four more seconds would reach the moment of the old level's panel, so a wait that survived
    // the restart would show up in the checks below.
    lw.run(4);
    EXPECT_FALSE(old);
    EXPECT_FALSE(GameManager::_instance()->isWin);
    // One manager means that the old level's went with it and can't act on the new one.
    EXPECT_EQ(lw.world().findObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_FALSE(fresh->find("Canvas/GameWinPanel")->activeSelf());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(MenuTest, ABackKeyAndATapAcrossARestartReachOnlyTheNewLevel) {
    openHelp();
    lw.step(40);
    ASSERT_TRUE(lw.tapOn(root + "/Canvas/PauseButton"));
    // The place is noted now because the old panel is gone after the restart, and the later tap
    // has to land on the same spot.
    eng::Vec2 restart = lw.screenOf(*at("Canvas/PausePanel/bg/RestartButton"));
    lw.h().press(restart);
    lw.step();
    lw.h().release(restart);
    // The restart and the back key arrive in one frame. The key must not carry over and pause the
    // new level.
    lw.h().back(); // released in the frame of the restart
    lw.step();
    eng::Object* fresh = LevelManager::_instance()->cur_level.get();
    lw.h().tap(restart); // where the old panel's button was
    EXPECT_EQ(LevelManager::_instance()->cur_level.get(), fresh);
    EXPECT_FALSE(paused());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(game::HelpUIManager::_instance()->frozenTime < 0.1f, true);
}

TEST_F(MenuTest, RestartWithoutATemplateKeepsTheLevelShown) {
    openHelp();
    lw.step();
    eng::Object* level = LevelManager::_instance()->cur_level.get();
    // No template has this name, so the restart has nothing to build. The running level must
    // therefore not be removed before the lookup succeeds.
    LevelManager::_instance()->levelName = "Level_11_9";
    LevelManager::_instance()->RestartNormalLevel();
    EXPECT_EQ(LevelManager::_instance()->cur_level.get(), level);
    EXPECT_TRUE(level->activeSelf());
    EXPECT_TRUE(lw.h().logged("no level template \"Levels/Level_11_9\""));
}

// Started straight into a level, the level's own track plays, as when it opens from the menu.
TEST(LevelMusic, ALevelStartedDirectlyKeepsItsOwnTrack) {
    // The music state and track two seconds after Level_0_1 opens, one way or the other.
    auto trackAfterOpening = [](bool direct) {
        // The world lives inside the lambda, so the first run is torn down before the second
        // starts and the managers can't mix.
        leveltest::LevelWorld lw;
        if (direct) {
            game::startLevel(lw.world(), "Level_0_1");
        } else {
            lw.step(3);
            LevelManager::_instance()->OpenNormalLevel("Level_0_1");
        }
        lw.run(2);
        const auto& clip = lw.world().audio().musicClip();
        // The path is copied into a string because the clip isn't to be relied on once the world
        // is gone.
        return std::make_pair(game::AudioManager::_instance()->state,
                              clip ? clip->path : std::string("none"));
    };
    auto direct = trackAfterOpening(true);
    auto menu = trackAfterOpening(false);
    EXPECT_EQ(direct.first, 0);
    EXPECT_EQ(direct, menu);
    // Two silent runs would also compare equal, so this makes sure that a track was found.
    EXPECT_NE(direct.second, "none");
}

TEST_F(MenuTest, BackMainMenuRecordsTheLevelAndOpensTheMenusTitle) {
    openHelp();
    lw.step(5);
    // Time is stopped first, as under a pause, so that the 1 checked below has to come from
    // BackToMenu.
    lw.world().time().timeScale = 0;
    eng::Object* holder = lw.world().create("Back", at("Canvas"));
    holder->add<game::BackMainMenu>()->BackToMenu();
    lw.step();
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(lw.world().prefs().getString("saveLevel"), "Level_0_1");
    EXPECT_FALSE(lw.world().prefs().hasKey("BackState"));
    EXPECT_TRUE(LevelManager::_instance()->start_0->activeSelf());
    EXPECT_EQ(clicks(), 1);
}

TEST(HoldGauge, FillsWhileHeldUpToItsCeilingAndNeverFalls) {
    leveltest::LevelWorld lw;
    eng::Object* root = lw.spawn(R"({"name": "Gauge", "components": [{"type": "Canvas"}],
      "children": [{"name": "Bar", "components": [{"type": "Slider"},
        {"type": "UIManager", "m_slider": "Bar", "timer": 0.6}]}]})");
    auto* gauge = root->find("Bar")->get<game::UIManager>();
    lw.h().press({10, 10});
    lw.step(60);
    // One second of holding gives 0.3, and the tolerance is about one frame's share, 0.3 / 60 =
    // 0.005.
    EXPECT_NEAR(gauge->time, 0.3f, 0.006f);
    lw.step(100);
    // 160 frames would give 0.8, but the gauge stops at the 0.6 set as timer.
    EXPECT_FLOAT_EQ(gauge->time, 0.6f);
    lw.h().release({10, 10});
    lw.step();
    EXPECT_TRUE(gauge->LeftButtonDown) << "it lets go 0.2 s later";
    // 0.25 s is just past the delay of 0.2 s, and the value must still be at its ceiling
    // afterwards.
    lw.run(0.25f);
    EXPECT_FALSE(gauge->LeftButtonDown);
    EXPECT_FLOAT_EQ(root->find("Bar")->get<eng::Slider>()->value, 0.6f);
}

// The pause panel's images take the interface material under the bloom, except in Level_1_3.
TEST(PausePanelLook, TheMaterialFollowsTheBloomAndTheOneLevelThatRefusesIt) {
    struct Case {
        const char* level;
        bool bloom;
        bool material;
    } cases[] = {
        {"Level_1_2", true, true}, {"Level_1_2", false, false}, {"Level_1_3", true, false}};
    for (const Case& c : cases) {
        leveltest::LevelWorld lw;
        lw.seenTips();
        // Set before the level is spawned, so the panel finds the bloom in its final state.
        eng::Camera::main(lw.world())->bloom = c.bloom;
        lw.spawn(leveltest::miniLevel(c.level, kFarFood), c.level);
        std::string root = std::string(c.level) + "(Clone)/Canvas/";
        lw.step(5);
        ASSERT_TRUE(lw.tapOn(root + "PauseButton"));
        lw.step();
        for (const char* image : {"bg", "bg/TextImage", "bg/ResumeButton"}) {
            auto& material =
                lw.world().find(root + "PausePanel/" + image)->get<eng::Image>()->material;
            // Compares whether a material is there with what the case expects, so the same line
            // covers the cases with and without one.
            EXPECT_EQ(material != nullptr, c.material) << c.level << " " << image;
            if (material) {
                EXPECT_EQ(material->path, "Materials/ui");
            }
        }
    }
}

} // namespace
