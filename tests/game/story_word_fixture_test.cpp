// A bare word level written inline: what the puzzle and its menus do when optional pieces are
// missing, and a sentence that starts in order.
#include "engine/io/preferences.h"
#include "game/level_ui/sort_manager.h"
#include "game/level_ui/text_level_ui_manager.h"
#include "story_fixture.h"
#include <gtest/gtest.h>

using game::TextLevelUIManager;

namespace {

// Two slots and two cards in chapter 9 (no sentence in the dictionary); `starts` gives the
// slot each card starts in. No pause button, no story, no role image, no win animation.
std::string bareLevel(int start1, int start2) {
    auto card = [](int n, int start) {
        std::string s = std::to_string(start);
        return R"({"include": "Templates/WordCard", "name": "Tex_)" + std::to_string(n) +
               R"(", "set": {"": {"RectTransform": {"anchoredPosition": [)" +
               std::to_string(start == 1 ? -300 : 300) + R"(, 0]},
                 "DragText": {"Tex_num": )" +
               std::to_string(n) + R"(, "FixedColNumber": )" + s +
               R"(, "Pos_1": "Puzzle/Slots/Slot_1", "Pos_2": "Puzzle/Slots/Slot_2"}}}})";
    };
    return R"({"name": "Level_9_4", "children": [
      {"name": "Puzzle", "components": [{"type": "Canvas", "sortingOrder": 9}], "children": [
        {"name": "Slots", "components": [{"type": "RectTransform", "sizeDelta": [2560, 900]}], "children": [
          {"include": "Templates/WordSlot", "name": "Slot_1", "set": {"": {"RectTransform": {"anchoredPosition": [-300, 0]}, "TextCollider": {"number": 1}}}},
          {"include": "Templates/WordSlot", "name": "Slot_2", "set": {"": {"RectTransform": {"anchoredPosition": [300, 0]}, "TextCollider": {"number": 2}}}}]},
        {"name": "TextsGo", "components": [{"type": "RectTransform", "sizeDelta": [2560, 900]}], "children": [)" +
           card(1, start1) + "," + card(2, start2) + R"(]}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 10},
        {"type": "TextLevelUIManager", "pausePanel": "Canvas/PausePanel", "storyPanel": "Canvas/StoryPanel"},
        {"type": "SortManager", "TextsGo": "Puzzle/TextsGo"}],
       "children": [
        {"name": "StoryPanel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
        {"name": "PausePanel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
        {"name": "B_GameWinPanel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
         "children": [{"name": "newDairy", "components": [{"type": "RectTransform"}],
                       "children": [{"name": "red", "components": [{"type": "RectTransform"}]}]}]}]}]})";
}

TEST(BareWordLevel, MissingPiecesAreToleratedAndTheWinPanelShowsDirectly) {
    leveltest::LevelWorld lw;
    lw.spawn(bareLevel(2, 1), "Level_9_4");
    lw.step(2);
    auto* ui = TextLevelUIManager::_instance();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(lw.h().logged("LastPageButton不存在"));
    EXPECT_FALSE(ui->pauseButton);
    EXPECT_FALSE(ui->timelineCanvas);
    EXPECT_FALSE(ui->storyPanel->activeSelf());
    EXPECT_FALSE(ui->gameWinCanvas->interactable);
    EXPECT_TRUE(ui->newDairy->activeSelf());
    EXPECT_FALSE(ui->redPoint->activeSelf());
    // A sentence without its texts shows the missing-key text on the cards.
    storytest::WordPilot pilot(lw);
    EXPECT_EQ(pilot.card(1)->object().getInChildren<eng::Text>()->text, "@_ sort_9_1");
    ASSERT_TRUE(ui->object().root()->find("Puzzle/TextsGo")->get<eng::CanvasGroup>());

    // Swap the two cards by one drag: solved.
    pilot.dragCardToSlot(1, 1);
    lw.step(3);
    auto* sort = ui->object().get<game::SortManager>();
    EXPECT_TRUE(sort->hasPlayAnim);
    EXPECT_EQ(lw.world().prefs().getString("saveLevel"), "Level_9_4");
    ui->ShowStory();
    EXPECT_EQ(ui->state, TextLevelUIManager::UIState::Win);
    EXPECT_TRUE(ui->redPoint->activeSelf());
    lw.run(1.1f);
    EXPECT_FLOAT_EQ(ui->gameWinCanvas->alpha, 1);
    EXPECT_TRUE(ui->gameWinCanvas->interactable);
    // "Next" past the last chapter without a closing timeline leaves the win panel up.
    ui->ButtonDown("Next");
    EXPECT_TRUE(lw.h().logged("到第8了"));
    EXPECT_FALSE(lw.h().logged("播放了"));
    EXPECT_TRUE(ui->gameWinCanvas->object().activeSelf());
}

TEST(BareWordLevel, ASentenceThatStartsInOrderIsWonInTheFirstFrame) {
    leveltest::LevelWorld lw;
    lw.spawn(bareLevel(1, 2), "Level_9_4");
    lw.step(2);
    auto* sort = TextLevelUIManager::_instance()->object().get<game::SortManager>();
    EXPECT_TRUE(sort->hasPlayAnim);
    storytest::WordPilot pilot(lw);
    // Locked: a drag moves nothing.
    eng::Vec3 home = pilot.card(1)->object().position();
    pilot.drag(pilot.screenOf(pilot.card(1)->object()), pilot.screenOf(*pilot.slot(2)));
    EXPECT_NEAR((pilot.card(1)->object().position() - home).length(), 0, 0.01f);
    EXPECT_EQ(pilot.card(1)->FixedColNumber, 1);
}

} // namespace
