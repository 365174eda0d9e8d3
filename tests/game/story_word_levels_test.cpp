// The nine word levels played through their real templates with pointer drags: each is solved,
// tells its chapter's story, shows the win panel with the diary badge, and "Next" goes on.
#include "engine/anim/timeline_player.h"
#include "engine/io/preferences.h"
#include "engine/ui/selectable.h"
#include "game/game.h"
#include "game/level_ui/sort_manager.h"
#include "game/level_ui/text_level_ui_manager.h"
#include "game/menus/dairy_manager.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "story_fixture.h"
#include <gtest/gtest.h>

using game::TextLevelUIManager;

namespace {

// Plays the word levels from the loaded template to the screen after the win, with pointer
// presses, moves and taps and the back key. A pilot reads card and slot positions from the layout
// and drags cards until each lies on its own slot; the tests then look at the sort manager, the
// level's UI manager, the level manager and the saved progress. The usual order is open, a few
// frames to settle, solve, then about 12.5 seconds for the win animation and the story before the
// win panel can be used. Restarting or leaving replaces or removes the level, so the objects are
// fetched again afterwards.
struct WordLevel {
    const char* name;
    int cards;
    const char* next;   // the level "Next" opens
    const char* stored; // "maxOpenLevel" after the win (the prologue's word level passes
                        // over "Level_1_1" by the progression rule)
};

// The last row has no next level: its "Next" starts the closing scene, and the saved progress
// stays at its own name.
constexpr WordLevel kLevels[] = {
    {"Level_0_3", 4, "Level_1_1", "Level_1_2"}, {"Level_1_4", 4, "Level_2_1", "Level_2_1"},
    {"Level_2_4", 5, "Level_3_1", "Level_3_1"}, {"Level_3_4", 5, "Level_4_1", "Level_4_1"},
    {"Level_4_4", 5, "Level_5_1", "Level_5_1"}, {"Level_5_4", 6, "Level_6_1", "Level_6_1"},
    {"Level_6_4", 5, "Level_7_1", "Level_7_1"}, {"Level_7_4", 6, "Level_8_1", "Level_8_1"},
    {"Level_8_4", 6, "", "Level_8_4"},
};

class WordLevelTest : public ::testing::TestWithParam<WordLevel> {};

// Looks the panel up through the current manager on every call and gives null when there is none,
// so a caller can assert on it before use.
eng::CanvasGroup* winPanel() {
    auto* ui = TextLevelUIManager::_instance();
    return ui ? ui->gameWinCanvas.get() : nullptr;
}

TEST_P(WordLevelTest, SolvedByDraggingThenStoryWinPanelAndNext) {
    const WordLevel& level = GetParam();
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open(level.name));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    // Too few cards would make the later checks pass too easily, since the pilot counts what it
    // finds.
    ASSERT_EQ(static_cast<int>(pilot.cards().size()), level.cards);
    // Every card shows a word of its chapter, none the missing-key text.
    for (game::DragText* card : pilot.cards()) {
        auto* label = card->object().getInChildren<eng::Text>();
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->text.empty());
        // rfind with position 0 matches at the very start, so this tests for the prefix of the
        // missing-key text and not for those characters further in.
        EXPECT_EQ(label->text.rfind("@_ ", 0), std::string::npos) << label->text;
    }
    // Without a misplaced card no drag would be needed, and the win below would not come from
    // playing.
    ASSERT_NE(pilot.firstWrong(), 0) << "the level starts solved";

    // solve() gives the number of drags, or -1 when it runs out of tries, so this one check covers
    // both "solved" and "by at least one drag".
    EXPECT_GE(pilot.solve(), 1);
    auto* sort = lw.world().findObjectOfType<game::SortManager>();
    ASSERT_TRUE(sort);
    EXPECT_TRUE(sort->hasPlayAnim);
    EXPECT_TRUE(lw.played("VictoryB"));
    // After the win the cards are locked in two ways, for dragging and as buttons, so the solved
    // sentence cannot be pulled apart while the animation runs.
    for (game::DragText* card : pilot.cards()) {
        EXPECT_FALSE(card->CanDrag);
        EXPECT_FALSE(card->object().get<eng::Button>()->interactable);
    }
    eng::Preferences& prefs = lw.world().prefs();
    // Two separate records: "saveLevel" is the level just won, "maxOpenLevel" is how far the
    // player may go. Winning "Level_1_4" stores "Level_1_4" and "Level_2_1".
    EXPECT_EQ(prefs.getString("saveLevel"), level.name);
    EXPECT_EQ(prefs.getString("maxOpenLevel"), level.stored);

    // The win animation hands over to the chapter's story.
    auto* ui = TextLevelUIManager::_instance();
    ASSERT_TRUE(ui);
    // Long enough for the win animation to finish and the story to begin, and short enough that
    // the story is still playing when the back key is tried.
    lw.run(2.5f);
    EXPECT_EQ(ui->state, TextLevelUIManager::UIState::Win);
    ASSERT_TRUE(ui->storyPanel);
    EXPECT_TRUE(ui->storyPanel->activeInScene());
    EXPECT_TRUE(ui->redPoint->activeSelf());
    EXPECT_FALSE(ui->pauseButton->activeSelf());
    // The back key while the story plays does nothing.
    lw.h().back();
    lw.step();
    // A pause would have set the time scale to 0 and changed the state.
    EXPECT_EQ(lw.world().time().timeScale, 1);
    EXPECT_EQ(ui->state, TextLevelUIManager::UIState::Win);

    // With the 2.5 seconds above this makes the 12.5 that the other tests wait in one go.
    lw.run(10);
    ASSERT_TRUE(winPanel());
    EXPECT_TRUE(winPanel()->object().activeInScene());
    EXPECT_FLOAT_EQ(winPanel()->alpha, 1);
    EXPECT_TRUE(winPanel()->interactable);

    eng::Object* next = ui->object().find("B_GameWinPanel/NextButton");
    ASSERT_TRUE(next);
    // Kept just to tell whether the level was replaced; it is compared and never followed.
    eng::Object* before = game::LevelManager::_instance()->cur_level.get();
    lw.h().tap(pilot.screenOf(*next));
    lw.step();
    auto* levels = game::LevelManager::_instance();
    // Three outcomes: the last level starts the closing scene and stays loaded beneath it, an
    // existing next level takes over, and a missing one leaves the present level up with a
    // message.
    if (std::string(level.next).empty()) {
        EXPECT_TRUE(lw.h().logged("到第8了"));
        EXPECT_TRUE(lw.h().logged("播放了"));
        EXPECT_EQ(levels->cur_level.get(), before);
    } else if (game::levelExists(level.next)) {
        ASSERT_TRUE(levels->cur_level);
        EXPECT_EQ(game::LevelNameOf(levels->cur_level->name), level.next);
    } else {
        // The next chapter is not built yet: this level stays up, nothing breaks.
        EXPECT_TRUE(lw.h().logged(std::string("no level template \"Levels/") + level.next + "\""));
        EXPECT_EQ(levels->cur_level.get(), before);
    }
    // Progress was saved once, by the win; "Next" does not move it.
    EXPECT_EQ(prefs.getString("maxOpenLevel"), level.stored);
}

INSTANTIATE_TEST_SUITE_P(AllNine, WordLevelTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WordLevel, DroppedOutsideEverySlotGoesBackToItsSlot) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_1_4"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    // The start order belongs to the level's template, so position and slot are read from the card
    // instead of being written here.
    game::DragText* card = pilot.card(1);
    eng::Vec3 home = card->object().position();
    int slot = card->FixedColNumber;
    // A screen point away from the slots. With no slot to take the card, its column number has to
    // stay and its position has to return to the start.
    pilot.drag(pilot.screenOf(card->object()), {640, 700});
    EXPECT_EQ(card->FixedColNumber, slot);
    EXPECT_NEAR((card->object().position() - home).length(), 0, 0.01f);
    EXPECT_TRUE(lw.played("DragText"));
}

TEST(WordLevel, DraggingAcrossSlotsShiftsEachOccupantBack) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_1_4"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    // Which card rests in slots 1, 2 and 3 at the start.
    auto in = [&](int slot) {
        // Searches by position and not by column number, so the layout and the number are checked
        // independently of each other further down.
        for (game::DragText* c : pilot.cards())
            if ((c->object().position().xy() - pilot.slot(slot)->position().xy()).length() < 1)
                return c;
        // The cast gives both returns of the lambda the same type; a bare nullptr would not
        // compile.
        return static_cast<game::DragText*>(nullptr);
    };
    game::DragText *a = in(1), *b = in(2), *c = in(3);
    ASSERT_TRUE(a && b && c);
    // The drag goes in small steps, so the card crosses slot 2 on its way to slot 3. Each card it
    // passes moves one slot back: a, b, c becomes b, c, a. A plain exchange of the two ends would
    // give c, b, a.
    pilot.drag(pilot.screenOf(a->object()), pilot.screenOf(*pilot.slot(3)));
    lw.step(3);
    EXPECT_EQ(in(1), b);
    EXPECT_EQ(in(2), c);
    EXPECT_EQ(in(3), a);
    EXPECT_EQ(b->FixedColNumber, 1);
    EXPECT_EQ(c->FixedColNumber, 2);
    EXPECT_EQ(a->FixedColNumber, 3);
    // And back again: dragging a card into the slot it came from moves no one.
    pilot.drag(pilot.screenOf(a->object()), pilot.screenOf(*pilot.slot(3)));
    lw.step(3);
    EXPECT_EQ(in(1), b);
    EXPECT_EQ(in(2), c);
    EXPECT_EQ(in(3), a);
}

// Does by hand what the pilot's solve() does, because the test has to look between the last move
// and the release. While a card is held over its slot its column number is already right, so the
// order is complete and just the release is missing.
TEST(WordLevel, HoldingTheLastCardOnItsSlotDoesNotWinUntilReleased) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_0_3"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    auto* sort = lw.world().findObjectOfType<game::SortManager>();
    // Records that the decisive moment was reached; otherwise a level won in some other way would
    // pass without having tested anything.
    bool heldLast = false;
    for (int guard = 0; guard < 30 && !sort->hasPlayAnim; ++guard) {
        int wrong = pilot.firstWrong();
        ASSERT_NE(wrong, 0);
        eng::Vec2 from = pilot.screenOf(pilot.card(wrong)->object());
        eng::Vec2 to = pilot.screenOf(*pilot.slot(wrong));
        lw.h().press(from);
        lw.step();
        for (int i = 1; i <= 30; ++i) {
            lw.h().move(from + (to - from) * (static_cast<float>(i) / 30));
            lw.step();
        }
        // Ten frames at rest over the slot give a win that ignores the held pointer plenty of time
        // to show itself.
        lw.step(10);
        // Held over its own slot with every other card home: still not won.
        bool othersHome = true;
        // Level_0_3 has four cards. The held card is left out, so this is true just when it is the
        // last one missing.
        for (int n = 1; n <= 4; ++n)
            if (n != wrong && pilot.card(n)->FixedColNumber != n) othersHome = false;
        if (othersHome) {
            heldLast = true;
            EXPECT_EQ(pilot.card(wrong)->FixedColNumber, wrong);
            EXPECT_FALSE(sort->hasPlayAnim);
        }
        lw.h().release(to);
        // A single frame, so a win that comes later than the release frame fails the check below.
        lw.step();
        if (othersHome) {
            EXPECT_TRUE(sort->hasPlayAnim) << "won in the frame of the release";
        }
        // Lets the dropped card settle before the next misplaced one is looked for by position.
        lw.step(3);
    }
    EXPECT_TRUE(heldLast);
    EXPECT_TRUE(sort->hasPlayAnim);
}

TEST(WordLevel, HintHandGoesAtTheFirstTouchAnywhere) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_2_4"));
    lw.step(2);
    auto* ui = TextLevelUIManager::_instance();
    ASSERT_TRUE(ui->handImage);
    eng::Object* hand = &ui->handImage->object();
    // Near the left edge, away from the hand and the cards, since any touch has to count.
    lw.h().tap({5, 700});
    EXPECT_TRUE(ui->hasDestroy);
    lw.run(3.2f);
    // The pointer reads as null once the object is destroyed. The flag above is set at the touch
    // itself, while the removal waits for its three seconds.
    EXPECT_FALSE(ui->handImage) << "removed 3 seconds after the touch";
    (void)hand;
}

TEST(WordLevel, PauseByBackKeyHoldsTimeAndADragStillEndsInASlot) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_1_4"));
    lw.run(0.6f);
    auto* ui = TextLevelUIManager::_instance();
    storytest::WordPilot pilot(lw);
    game::DragText* card = pilot.card(2);
    eng::Vec2 from = pilot.screenOf(card->object());
    // Start a drag, then pause with the back key while it goes on.
    lw.h().press(from);
    lw.step();
    lw.h().move(from + eng::Vec2{40, -40});
    lw.step();
    lw.h().back();
    lw.step();
    EXPECT_EQ(ui->state, TextLevelUIManager::UIState::Pause);
    // The frames go on while game time stands still, so the drag still gets its moves and its
    // release during the pause.
    EXPECT_EQ(lw.world().time().timeScale, 0);
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    lw.h().move(from + eng::Vec2{300, -200});
    lw.step();
    lw.h().release(from + eng::Vec2{300, -200});
    lw.step(2);
    // The test does not fix which slot takes the card, just that it rests exactly on the one its
    // column number names and does not hang where it was let go.
    EXPECT_TRUE(card->IsFixed);
    EXPECT_NEAR((card->object().position().xy() - pilot.slot(card->FixedColNumber)->position().xy())
                    .length(),
                0, 0.01f);
    // Resume by its button.
    lw.step(40);
    eng::Object* resume = ui->object().find("PausePanel/bg/ResumeButton");
    lw.h().tap(pilot.screenOf(*resume));
    EXPECT_EQ(ui->state, TextLevelUIManager::UIState::Main);
    // After resuming, time eases back in, so the test asks for the easing and not for a scale of
    // 1.
    EXPECT_TRUE(lw.world().time().easingIn());
    EXPECT_FALSE(ui->pausePanel->activeSelf());
}

TEST(WordLevel, BadgeOpensTheDiaryAndTheBackKeyClosesIt) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_3_4"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    ASSERT_GE(pilot.solve(), 1);
    lw.run(12.5f);
    auto* ui = TextLevelUIManager::_instance();
    ASSERT_TRUE(ui->newDairy);
    EXPECT_TRUE(ui->redPoint->activeSelf());
    // The number of sounds so far; the tap on the badge has to add at least one.
    size_t clicks = lw.effects().size();
    lw.h().tap(pilot.screenOf(*ui->newDairy));
    EXPECT_EQ(ui->state, TextLevelUIManager::UIState::Dairy);
    // Opening the diary uses up the red point, so it is gone at the tap and not when the diary
    // closes.
    EXPECT_FALSE(ui->redPoint->activeSelf());
    auto* dairy = game::DairyManager::_instance();
    ASSERT_TRUE(dairy);
    ASSERT_TRUE(dairy->dairyPanel);
    EXPECT_TRUE(dairy->dairyPanel->activeSelf());
    EXPECT_EQ(dairy->maxDairy, 3); // "Level_4_1": entries 1 to 4
    int shown = 0;
    for (auto& b : dairy->btnList)
        shown += b->object().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    EXPECT_GT(lw.effects().size(), clicks);
    lw.step(40);
    // With the diary open the back key closes it and returns to the win panel; it does not pause
    // the level.
    lw.h().back();
    lw.step();
    EXPECT_FALSE(dairy->dairyPanel->activeSelf());
    EXPECT_EQ(ui->state, TextLevelUIManager::UIState::Win);
}

TEST(WordLevel, LastLevelNextPlaysTheClosingSceneTheEndingCardThenTheSelectScreen) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_8_4"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    ASSERT_GE(pilot.solve(), 1);
    lw.run(12.5f);
    auto* ui = TextLevelUIManager::_instance();
    eng::Object* next = ui->object().find("B_GameWinPanel/NextButton");
    lw.h().tap(pilot.screenOf(*next));
    lw.step(2);
    eng::Object* panel = ui->object().find("FinalAnimPanel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->activeInScene());
    // "Next" pressed again does not start the ending twice.
    lw.h().tap(pilot.screenOf(*next));
    // A little more than the 48.5 seconds of the closing scene, so the ending card has just come
    // up.
    lw.run(49);
    auto* levels = game::LevelManager::_instance();
    // The ending card, left with a tap.
    eng::Object* card = ui->object().find("EndingCard");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->activeInScene());
    EXPECT_TRUE(levels->cur_level) << "the card waits for its tap";
    // The card ignores taps in its first moments, so a tap meant for the scene does not skip it.
    lw.run(2);
    lw.h().tap(pilot.screenOf(*card));
    lw.step(2);
    // Leaving the card unloads the level and brings the main scene back, which needs a few more
    // frames to show its select screen.
    EXPECT_FALSE(levels->cur_level);
    ASSERT_TRUE(levels->start_0);
    EXPECT_TRUE(levels->start_0->activeInScene());
    lw.step(2);
    EXPECT_TRUE(lw.selectScreenShown()) << "the menu opens on its select screen";
    EXPECT_EQ(lw.world().prefs().getString("maxOpenLevel"), "Level_8_4");
}

TEST(WordLevel, SkippingTheClosingSceneLandsOnTheSelectScreen) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_8_4"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    ASSERT_GE(pilot.solve(), 1);
    lw.run(12.5f);
    auto* ui = TextLevelUIManager::_instance();
    lw.h().tap(pilot.screenOf(*ui->object().find("B_GameWinPanel/NextButton")));
    // Well inside the scene, after its spoken lines and before the screen goes dark.
    lw.run(20);
    eng::Object* skip = ui->object().find("FinalAnimPanel/btnJump");
    ASSERT_TRUE(skip);
    lw.h().tap(pilot.screenOf(*skip));
    // Covers the fade after the skip and the time during which the card does not yet take a tap.
    lw.run(2);
    eng::Object* card = ui->object().find("EndingCard");
    ASSERT_TRUE(card && card->activeInScene()) << "the ending card comes after a skip too";
    lw.h().tap(pilot.screenOf(*card));
    lw.step(2);
    auto* levels = game::LevelManager::_instance();
    EXPECT_FALSE(levels->cur_level);
    EXPECT_TRUE(lw.selectScreenShown()) << "the menu opens on its select screen";
    // Two more seconds show that nothing left over from the skipped scene replaces the select
    // screen later.
    lw.run(2);
    EXPECT_TRUE(lw.selectScreenShown()) << "and stays there";
}

} // namespace

namespace {

int clicks(leveltest::LevelWorld& lw) {
    int n = 0;
    // Tests for names that start with "click". The list keeps growing during a test, so callers
    // compare a count from before with one from after.
    for (const std::string& e : lw.effects())
        n += e.rfind("click", 0) == 0 ? 1 : 0;
    return n;
}

// Word levels and collect levels pause on the same panel: its title plate and the icons on its
// buttons.
TEST(WordLevel, PausesOnTheCollectLevelsPanel) {
    // A word level and a collect level of the same chapter. The panel is not opened; its parts are
    // looked up by path in the loaded level.
    for (const char* level : {"Level_4_4", "Level_4_1"}) {
        leveltest::LevelWorld lw;
        ASSERT_TRUE(lw.open(level));
        eng::Object* root = game::LevelManager::_instance()->cur_level.get();
        eng::Object* panel = root->find("Canvas/PausePanel");
        ASSERT_NE(panel, nullptr) << level;
        EXPECT_TRUE(panel->find("bg/TextImage/Text")) << level;
        for (const char* icon :
             {"bg/ResumeButton/Icon", "bg/RestartButton/Icon", "bg/QuitButton/Icon"})
            EXPECT_TRUE(panel->find(icon)) << level << " " << icon;
    }
}

TEST(WordLevel, PausePanelButtonsRestartAndQuit) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_4_4"));
    lw.run(0.6f);
    storytest::WordPilot pilot(lw);
    auto* ui = TextLevelUIManager::_instance();
    lw.h().tap(pilot.screenOf(*ui->pauseButton));
    EXPECT_EQ(ui->state, TextLevelUIManager::UIState::Pause);
    // A restart has to build a new level object, so the old one is remembered for comparison, as
    // is the old UI manager.
    eng::Object* first = game::LevelManager::_instance()->cur_level.get();
    lw.h().tap(pilot.screenOf(*ui->object().find("PausePanel/bg/RestartButton")));
    lw.step(2);
    auto* levels = game::LevelManager::_instance();
    ASSERT_TRUE(levels->cur_level);
    EXPECT_NE(levels->cur_level.get(), first);
    // Restarting from the pause also has to set time going again, or the fresh level would stand
    // still.
    EXPECT_EQ(lw.world().time().timeScale, 1);
    auto* fresh = TextLevelUIManager::_instance();
    ASSERT_NE(fresh, ui);
    EXPECT_EQ(fresh->state, TextLevelUIManager::UIState::Main);

    // The second pause goes through the back key, so both ways into the panel are covered, one
    // before each button.
    lw.run(0.6f);
    lw.h().back();
    lw.step();
    EXPECT_EQ(fresh->state, TextLevelUIManager::UIState::Pause);
    lw.h().tap(pilot.screenOf(*fresh->object().find("PausePanel/bg/QuitButton")));
    lw.step(2);
    EXPECT_FALSE(levels->cur_level);
    EXPECT_TRUE(levels->start_0->activeInScene());
    EXPECT_TRUE(lw.selectScreenShown()) << "the menu opens on its select screen";
    EXPECT_EQ(lw.world().time().timeScale, 1);
}

TEST(WordLevel, NextPlaysTwoClicks) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_6_4"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    ASSERT_GE(pilot.solve(), 1);
    lw.run(12.5f);
    int before = clicks(lw);
    // Read right after the tap, so both sounds have to come from the press itself. "Level_6_4" has
    // a next level, so this is the ordinary way on and not the closing scene.
    lw.h().tap(pilot.screenOf(
        *TextLevelUIManager::_instance()->object().find("B_GameWinPanel/NextButton")));
    EXPECT_EQ(clicks(lw), before + 2);
}

} // namespace

namespace {

// Turns round in the middle of a drag. On the way out card b gives up slot 2 and moves to slot 1;
// on the way back it has to give up slot 1 again, or it would share it with the returning card a.
TEST(WordLevel, DraggingThereAndBackNeverStacksTwoCardsInOneSlot) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_1_4"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    auto in = [&](int slot) {
        // Gathers every card near the slot instead of the first one found, so that two cards in
        // one place can be seen.
        std::vector<game::DragText*> here;
        for (game::DragText* c : pilot.cards())
            if ((c->object().position().xy() - pilot.slot(slot)->position().xy()).length() < 1)
                here.push_back(c);
        return here;
    };
    game::DragText* a = in(1).at(0);
    game::DragText* b = in(2).at(0);
    // Taken before the press, since the way out and the way back use the same two points.
    eng::Vec2 one = pilot.screenOf(*pilot.slot(1)), two = pilot.screenOf(*pilot.slot(2));
    lw.h().press(one);
    lw.step();
    for (int i = 1; i <= 40; ++i) {
        lw.h().move(one + (two - one) * (static_cast<float>(i) / 40));
        lw.step();
    }
    // A pause over slot 2 with the pointer still down lets card b finish its move before the
    // direction changes. The pilot's drag() would release here, so the moves are written out.
    lw.step(5);
    for (int i = 1; i <= 40; ++i) {
        lw.h().move(two + (one - two) * (static_cast<float>(i) / 40));
        lw.step();
    }
    lw.step(5);
    lw.h().release(one);
    lw.step(5);
    // Exactly one card in each of the four slots: this catches a doubled slot as well as the empty
    // one it would leave elsewhere.
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(in(slot).size(), 1u) << "slot " << slot;
    EXPECT_EQ(in(1).at(0), a);
    EXPECT_EQ(in(2).at(0), b);
    EXPECT_EQ(a->FixedColNumber, 1);
    EXPECT_EQ(b->FixedColNumber, 2);
}

} // namespace
