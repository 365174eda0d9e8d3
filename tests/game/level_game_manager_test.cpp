/*
 * Drives a level's GameManager through its rules: the opening countdown, lives and their images,
 * cue texts, the food count, winning, losing, effects and changes of time scale. A test spawns a
 * tiny level described as text, steps the world once so the manager sets itself up, then calls the
 * manager or alters the scene and moves time on by frames or seconds. The manager and player are
 * looked up through GameManager::_instance(), so a level has to be loaded before either is
 * touched. Many checks sit just before and just after a deadline, so the order and length of the
 * runs are part of what is tested.
 */
#include "dictionary_file.h"
#include "engine/anim/timeline_player.h"
#include "engine/io/preferences.h"
#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/shell/level_manager.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

using game::GameManager;
using game::PlayerMove;

namespace {

struct RefereeTest : ::testing::Test {
    leveltest::LevelWorld lw;
    // A save past every first-time tip: these tests are about something else.
    RefereeTest() { lw.seenTips(); }
    // Root of the spawned level, null until load() or the test itself sets it.
    eng::Object* level = nullptr;

    // Spawns the level under its own name, since the manager's behaviour depends on that name, and
    // steps once so the manager is ready on return. The text in extra is spliced into the level's
    // object list.
    void load(const std::string& name = "Level_9_9", const std::string& extra = "") {
        level = lw.spawn(leveltest::miniLevel(name, extra), name);
        lw.step();
    }
    // Dereferences the instance unchecked, so call it only after a level is loaded. The lookup is
    // repeated on each call and nothing is cached here.
    GameManager& gm() { return *GameManager::_instance(); }
    PlayerMove& player() { return *gm().m_player; }
    bool imageShown(size_t i) { return gm().liveImages.at(i)->object().activeSelf(); }
    // Cue text clones under the level canvas, newest last.
    std::vector<eng::Object*> cues(const std::string& name) {
        // Looks only at direct children of the canvas and ignores whether they are active, so a
        // cue that has faded out and been switched off is still counted.
        std::vector<eng::Object*> out;
        for (auto& c : gm().canvas->children())
            if (c->name == name + "(Clone)") out.push_back(c.get());
        return out;
    }
};

// Starts with a comma because it is appended after objects already in the level's list; further
// objects can be chained behind it in the same way.
const char* kFood = R"(, {"include": "Templates/Food", "name": "Food_1", "position": [-1.2, 0]})";

TEST_F(RefereeTest, InitialisationFindsTheLevelAndHidesThePanels) {
    load("Level_9_9", kFood);
    EXPECT_EQ(game::LevelManager::_instance()->levelName, "Level_9_9");
    ASSERT_TRUE(gm().gameOverCanvas && gm().gameWinCanvas);
    EXPECT_FALSE(gm().gameOverCanvas->object().activeSelf());
    EXPECT_FALSE(gm().gameWinCanvas->object().activeSelf());
    // Alpha starts at zero as well as the object being inactive, so the panel can fade in once it
    // is switched on.
    EXPECT_EQ(gm().gameWinCanvas->alpha, 0);
    EXPECT_EQ(gm().lives, 3);
    EXPECT_EQ(gm().liveImages.size(), 3u);
    EXPECT_EQ(gm().foodAmount, 1);
    EXPECT_TRUE(gm().foodEffect && gm().explodeEffect && gm().bloodEffect && gm().deathEffect &&
                gm().foodEffect_big && gm().explodeEffect_big);
    ASSERT_TRUE(gm().B_player);
    EXPECT_FALSE(gm().B_player->object().activeSelf());
}

// The limit is bracketed: after 3.4 s the player is still held, and 0.15 s more, 3.55 s in all,
// takes the countdown past 3.5 s.
TEST_F(RefereeTest, CountdownHoldsThePlayerForThreeAndAHalfSecondsOfScaledTime) {
    load("Level_9_9", kFood);
    lw.run(3.4f);
    EXPECT_FALSE(player().CanStart);
    EXPECT_TRUE(gm().CanCutDown);
    // Paused: the countdown stands still however long real time runs.
    lw.world().time().timeScale = 0;
    lw.step(300);
    EXPECT_FALSE(player().CanStart);
    EXPECT_NEAR(gm().timer, 3.4f, 0.02f);
    lw.world().time().timeScale = 1;
    lw.run(0.15f);
    EXPECT_TRUE(player().CanStart);
    EXPECT_FALSE(gm().CanCutDown);
    // Once over, it never runs again.
    player().CanStart = false;
    // With CanStart cleared by hand the player looks as it did before the countdown. The exact
    // comparison shows that the timer is not touched again even then.
    float timer = gm().timer;
    lw.step(10);
    EXPECT_EQ(gm().timer, timer);
}

TEST_F(RefereeTest, CountdownPlaysTheOpeningTimelineEveryFrameItRuns) {
    load("Level_9_9", kFood + std::string(R"(, {"name": "Opening", "components": [
        {"type": "TimelinePlayer", "timeline": "Timelines/LevelOpening"}]})"));
    auto* opening = lw.world().findByName("Opening")->get<eng::TimelinePlayer>();
    // Set by hand after loading, while the countdown still has time left, so the next step is the
    // first to see this timeline.
    gm().tipText = opening;
    lw.step();
    EXPECT_TRUE(opening->isPlaying());
    // Pausing between two frames tells a play request made in each frame from one made only at the
    // start: a single request would leave the timeline paused.
    opening->pause();
    lw.step();
    EXPECT_TRUE(opening->isPlaying()); // asked again while the countdown runs
}

// Images go from index 0 upwards, and nowLiveImage names the next one to hide: 0 at the start, 1
// after the first hit, 2 after the second. It stays at 2 after the third, so it remains a valid
// index into the three images.
TEST_F(RefereeTest, ThreeHitsHideTheImagesInOrderAndTheThirdKills) {
    load("Level_9_9", kFood);
    gm().ReduceBlood(1);
    EXPECT_EQ(gm().lives, 2);
    EXPECT_FALSE(imageShown(0));
    EXPECT_TRUE(imageShown(1));
    EXPECT_EQ(gm().nowLiveImage, 1);
    gm().ReduceBlood(1);
    EXPECT_FALSE(imageShown(1));
    EXPECT_FALSE(player().IsDead);
    EXPECT_FALSE(lw.played("gameOver"));
    gm().ReduceBlood(1);
    EXPECT_FALSE(imageShown(2));
    EXPECT_EQ(gm().lives, 0);
    EXPECT_TRUE(player().IsDead);
    EXPECT_TRUE(lw.played("gameOver"));
    EXPECT_EQ(gm().nowLiveImage, 2); // the last index, not the count
    // A further hit of two on an empty count must leave it at 0, not take it to -2.
    gm().ReduceBlood(2);
    EXPECT_EQ(gm().lives, 0);
    EXPECT_EQ(lw.effects().front(), "explode");
}

// Two hits leave one life, images 0 and 1 hidden and the index at 2. The pickup steps the index
// back to 1 and shows that image, so two lives again match two visible images, 1 and 2.
TEST_F(RefereeTest, APickupAfterTwoHitsBringsTheSecondImageBack) {
    load("Level_9_9", kFood);
    gm().ReduceBlood(1);
    gm().ReduceBlood(1);
    gm().AddBlood(1);
    EXPECT_EQ(gm().lives, 2);
    EXPECT_TRUE(imageShown(1));
    EXPECT_FALSE(imageShown(0));
    EXPECT_EQ(gm().nowLiveImage, 1);
    EXPECT_TRUE(lw.played("protector"));
    EXPECT_TRUE(cues("textLive").empty());
}

TEST_F(RefereeTest, PickupsAtFullLivesShowOneOverflowCueEach) {
    load("Level_9_9", kFood);
    gm().AddBlood(1);
    // Six frames pass between the pickups, far less than a cue's lifetime, so the second cue has
    // to be added beside the first and not replace it.
    lw.step(6);
    gm().AddBlood(1);
    EXPECT_EQ(gm().lives, 3);
    EXPECT_EQ(gm().nowLiveImage, 0);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(imageShown(i));
    auto shown = cues("textLive");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(gm().cueText.get(), shown[1]);
    auto* face = shown[0]->find("text/trueText")->get<eng::Text>();
    EXPECT_EQ(face->text, "生命已满");
    EXPECT_EQ(shown[0]->find("text")->get<eng::Text>()->text, "生命已满");
    EXPECT_EQ(face->color, (eng::Color{1, 1, 1, 1}));
    EXPECT_TRUE(face->font);
}

// The checks fall at 0, 0.25, 0.55, 0.95, 1.25 and 1.55 s: invisible, fading in, full, still full,
// fading out, switched off.
TEST_F(RefereeTest, ACueIsFullyShownFromHalfASecondAndGoneAtOneAndAHalf) {
    load("Level_9_9", kFood);
    gm().AddBlood(1);
    eng::Object* cue = cues("textLive").at(0);
    auto* group = cue->get<eng::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0);
    lw.run(0.25f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 1);
    lw.run(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    lw.run(0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    lw.run(0.3f);
    EXPECT_LT(group->alpha, 1);
    EXPECT_TRUE(cue->activeSelf());
    lw.run(0.3f);
    EXPECT_FALSE(cue->activeSelf());
    EXPECT_EQ(cue->parent(), gm().canvas.get()); // kept, inactive, until the level goes
}

TEST_F(RefereeTest, LastFoodWinsInTheNextFrameAndShowsThePanelSixSecondsLater) {
    // A real level name is used here because the win writes progress under it: Level_0_1 is saved
    // as the level played and Level_0_2 as the furthest one opened.
    load("Level_0_1", kFood);
    // Play must have begun, so that finding CanStart false later shows the win took control away
    // and not that the countdown was still holding the player.
    lw.pastCountdown();
    eng::Object* food = lw.world().findByName("Food_1");
    lw.world().destroy(food);
    lw.step(); // removed at the end of this frame, so still counted in it
    EXPECT_EQ(gm().foodAmount, 1);
    EXPECT_FALSE(gm().isWin);
    lw.step();
    EXPECT_EQ(gm().foodAmount, 0);
    EXPECT_TRUE(gm().isWin);
    EXPECT_EQ(lw.world().prefs().getString("maxOpenLevel"), "Level_0_2");
    EXPECT_EQ(lw.world().prefs().getString("saveLevel"), "Level_0_1");
    EXPECT_TRUE(lw.played("Victory"));
    EXPECT_FALSE(player().CanStart);
    EXPECT_EQ(player().rb->velocity, (eng::Vec2{0, 0}));
    EXPECT_FALSE(player().object().get<eng::CircleCollider>()->enabled());
    EXPECT_TRUE(gm().startWinEffect && gm().gameWinShow);
    // Measured from the frame of the win: hidden at 5.9 s, shown at 6.05 s, and fully faded in
    // half a second after that.
    lw.run(5.9f);
    EXPECT_FALSE(gm().gameWinCanvas->object().activeSelf());
    lw.run(0.15f);
    EXPECT_TRUE(gm().gameWinCanvas->object().activeSelf());
    EXPECT_TRUE(gm().gameWinCanvas->interactable);
    lw.run(0.5f);
    EXPECT_FLOAT_EQ(gm().gameWinCanvas->alpha, 1);
}

TEST_F(RefereeTest, WinGlowAndWinTextFollowTheWin) {
    load("Level_5_1", kFood);
    lw.pastCountdown();
    lw.world().destroy(lw.world().findByName("Food_1"));
    lw.step(2);
    eng::SpriteRenderer& glow = *gm().B_player;
    EXPECT_TRUE(glow.object().activeSelf());
    // The glow is switched on in the frame of the win, but the text comes later, within the next
    // half second.
    EXPECT_FALSE(gm().hasSpawn);
    lw.run(0.5f);
    EXPECT_TRUE(gm().hasWinFade);
    EXPECT_TRUE(gm().hasSpawn);
    eng::Object* line = level->find("winText(Clone)");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->find("Line")->get<eng::Text>()->text, dictfile::Text("winText_5_1"));
    // This makes 4 s since the win, by which time the glow has settled at an alpha of 0.8 and not
    // at full opacity.
    lw.run(3.5f);
    EXPECT_NEAR(glow.color.a, 0.8f, 0.02f);
}

TEST_F(RefereeTest, DeathShowsTheGameOverPanelOneSecondLater) {
    load("Level_9_9", kFood);
    lw.pastCountdown();
    player().IsDead = true;
    // This step notices the death and starts the one-second wait, so the panel is still hidden at
    // 0.95 s and shown at 1.05 s.
    lw.step();
    EXPECT_TRUE(gm().isOver);
    EXPECT_FALSE(player().CanStart);
    lw.run(0.95f);
    EXPECT_FALSE(gm().gameOverCanvas->object().activeSelf());
    lw.run(0.1f);
    EXPECT_TRUE(gm().gameOverCanvas->object().activeSelf());
}

TEST_F(RefereeTest, DyingAsTheLastFoodGoesSchedulesBothPanels) {
    load("Level_9_9", kFood);
    lw.pastCountdown();
    lw.world().destroy(lw.world().findByName("Food_1"));
    // The removed piece is still counted in this frame, so the next step is the first to find no
    // food, and the death is put in before it.
    lw.step();
    // Food gone and the player dead, seen in the same count.
    GameManager& g = gm();
    // Clearing the win flags gives a known start: whatever is true after the next step was set by
    // that step. Neither result shuts out the other.
    g.isWin = false;
    g.gameWinShow = false;
    player().IsDead = true;
    lw.step();
    EXPECT_TRUE(g.isOver);
    EXPECT_TRUE(g.isWin);
    EXPECT_TRUE(g.gameOverShow);
    EXPECT_TRUE(g.gameWinShow);
}

TEST_F(RefereeTest, EndlessModeNeverEnds) {
    // Spawned directly because load() does not pass on the arguments that turn on endless mode.
    // With no food and a dead player, both the win and the loss conditions are met, yet neither
    // may fire.
    level =
        lw.spawn(leveltest::miniLevel("Level_9_9", "", "[1.5, 0]", R"("isInfiniteMode": true)"));
    lw.step();
    player().IsDead = true;
    lw.step(3);
    EXPECT_EQ(gm().foodAmount, 0);
    EXPECT_FALSE(gm().isWin);
    EXPECT_FALSE(gm().isOver);
}

TEST_F(RefereeTest, WithoutAGameOverGroupTheLevelIsNeverLost) {
    load("Level_9_9", kFood);
    // Taken away after setup, so the manager had the group and lost it. The dead player is then
    // ignored for 100 frames, because the loss depends on the group being there.
    gm().gameOverCanvas.reset();
    player().IsDead = true;
    lw.step(100);
    EXPECT_FALSE(gm().isOver);
    EXPECT_FALSE(gm().gameOverShow);
}

TEST_F(RefereeTest, HiddenFoodUnderThePlayGroundCountsOnlyInLevel_7_3) {
    const std::string ground = R"(, {"name": "PlayGround", "children": [
        {"include": "Templates/Food", "name": "Shown"},
        {"include": "Templates/Food", "name": "Hidden", "position": [1, 1], "set": {"": {"active": false}}}]})";
    load("Level_7_3", ground);
    EXPECT_EQ(gm().foodAmount, 2);
    EXPECT_FALSE(gm().isWin);
}

// The counterpart of the test above: the same kind of ground under Level_7_2 gives 1 and not 2. It
// needs a suite name of its own because GoogleTest does not allow TEST and TEST_F to share one.
TEST(RefereeElsewhere, HiddenFoodDoesNotCountInOtherLevels) {
    leveltest::LevelWorld lw;
    lw.spawn(leveltest::miniLevel("Level_7_2", R"(, {"name": "PlayGround", "children": [
        {"include": "Templates/Food", "name": "Shown"},
        {"include": "Templates/Food", "name": "Hidden", "set": {"": {"active": false}}}]})"),
             "Level_7_2");
    lw.step();
    EXPECT_EQ(GameManager::_instance()->foodAmount, 1);
}

// The count is kept from the pieces as they come and go; it must still read like a search of
// the active scene every frame, in scene order.
TEST_F(RefereeTest, TheFoodCountFollowsPiecesMadeHiddenMovedAndRemoved) {
    load("Level_9_9", R"(, {"name": "Holes", "children": [
        {"name": "HoleA", "children": [{"include": "Templates/Food", "name": "A1"}]},
        {"name": "HoleB", "children": [{"include": "Templates/Food", "name": "B1", "position": [1, 0]},
                                       {"include": "Templates/Food", "name": "B2", "position": [2, 0]}]}]})");
    // Lists the counted pieces in the order they are held, with a dash for an entry whose piece is
    // gone, so a stale entry fails the comparison as surely as a wrong order.
    auto names = [&] {
        std::string out;
        for (auto& f : gm().foodCounts)
            out += (out.empty() ? "" : " ") + (f ? f->object().name : "-");
        return out;
    };
    eng::World& w = lw.world();
    EXPECT_EQ(gm().foodAmount, 3);
    EXPECT_EQ(names(), "A1 B1 B2");

    eng::Object* b1 = w.findByName("B1");
    b1->setActive(false);
    lw.step();
    EXPECT_EQ(names(), "A1 B2");
    b1->setActive(true);
    lw.step();
    EXPECT_EQ(names(), "A1 B1 B2");

    // Handed to another hole: same pieces, another order.
    w.findByName("A1")->setParent(w.findByName("HoleB"));
    lw.step();
    EXPECT_EQ(names(), "B1 B2 A1");

    // A piece added in play, a whole hole hidden, a piece removed.
    w.instantiate("Templates/Food", w.findByName("HoleA"))->name = "A2";
    lw.step();
    EXPECT_EQ(names(), "A2 B1 B2 A1");
    // A1 was moved into HoleB earlier, so hiding that hole takes out B1, B2 and A1 together and
    // leaves only A2.
    w.findByName("HoleB")->setActive(false);
    lw.step();
    EXPECT_EQ(names(), "A2");
    w.destroy(w.findByName("A2")); // gone at the end of the next frame, counted the frame after
    lw.step(2);
    EXPECT_EQ(gm().foodAmount, 0);
    EXPECT_TRUE(gm().isWin);
}

// A piece in another world is not this level's food.
TEST(RefereeElsewhere, FoodOfAnotherWorldDoesNotCount) {
    // Kept alive to the end of the test so that its piece of food exists while the second world
    // counts; a search across worlds would give 1.
    leveltest::LevelWorld other;
    other.spawn(leveltest::miniLevel("Level_9_8", kFood), "Level_9_8");
    other.step();
    leveltest::LevelWorld lw;
    lw.spawn(leveltest::miniLevel("Level_9_9", ""), "Level_9_9");
    lw.step();
    EXPECT_EQ(GameManager::_instance()->foodAmount, 0);
}

TEST_F(RefereeTest, EatingSoundsOneOfThreeUnlessDead) {
    load("Level_9_9", kFood);
    // The sound varies from call to call, so it is asked for twenty times. The test requires every
    // name to be one of the three, not that all three turn up.
    for (int i = 0; i < 20; ++i)
        gm().AddFood(1);
    for (const std::string& e : lw.effects())
        EXPECT_TRUE(e == "eat1" || e == "eat2" || e == "eat3") << e;
    size_t before = lw.effects().size();
    player().IsDead = true;
    gm().AddFood(1);
    EXPECT_EQ(lw.effects().size(), before);
}

TEST_F(RefereeTest, EffectsAppearUnturnedWhereAskedAndGoThreeSecondsLater) {
    load("Level_9_9", kFood);
    gm().SpawnEffect(gm().foodEffect, {1, 2, -10});
    eng::Object* effect = lw.world().findByName("Effect_food(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->position(), (eng::Vec3{1, 2, -10}));
    EXPECT_EQ(effect->rotation(), 0);
    // The reference reads as empty once the object is destroyed, whereas the plain pointer could
    // not be tested after that.
    eng::Ref<eng::Object> alive(effect);
    lw.run(2.9f);
    EXPECT_TRUE(alive);
    lw.run(0.2f);
    EXPECT_FALSE(alive);
    gm().SpawnEffect(nullptr, {0, 0, 0}); // nothing, no crash
}

TEST_F(RefereeTest, TimeChangeEndsAfterFiveRealSecondsEvenWhilePaused) {
    load("Level_9_9", kFood);
    // The scale is already 2 before any step, so the sequence must run up to its first wait as
    // soon as it is started.
    gm().startSequence(gm().ChangeTimeScale(2, 5));
    EXPECT_EQ(lw.world().time().timeScale, 2);
    lw.step(60);
    lw.world().time().timeScale = 0; // a tip opens
    // At 60 frames a second, 260 frames are about 4.3 s and the 45 that follow make about 5.1 s.
    // Scaled time stands still during the pause, so only a wait in real time can end here and set
    // the scale to 1.
    lw.step(200);
    EXPECT_EQ(lw.world().time().timeScale, 0);
    lw.step(45);
    EXPECT_EQ(lw.world().time().timeScale, 1);
}

} // namespace

namespace {

// The win text is looked up by the numbers in the level's name, and this name has none. The text
// is skipped with a log line and hasSpawn stays false, while the glow goes on brightening by
// itself.
TEST(RefereeNoWinText, ALevelNameWithoutChapterAndLevelLogsAndStillGlows) {
    leveltest::LevelWorld lw;
    eng::Object* level = lw.spawn(leveltest::miniLevel("Sandbox"), "Sandbox");
    lw.step(); // no food: won at once
    GameManager& gm = *GameManager::_instance();
    EXPECT_TRUE(gm.isWin);
    lw.run(0.6f);
    EXPECT_TRUE(lw.h().logged("winText为空"));
    EXPECT_FALSE(gm.hasSpawn);
    EXPECT_EQ(level->find("winText(Clone)"), nullptr);
    EXPECT_TRUE(gm.B_player->object().activeSelf());
    EXPECT_GT(gm.B_player->color.a, 0.05f);
}

} // namespace
