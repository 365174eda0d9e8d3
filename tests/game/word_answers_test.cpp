// Word levels that answer: a sentence left in a wrong order shows which cards stand right,
// a hint card settles after a few wrong orders, and another order that reads as well wins
// the same way as the authored one. Played with pointer drags on the real Level_0_3.
#include "engine/io/preferences.h"
#include "engine/ui/image.h"
#include "game/level_ui/sentence_order.h"
#include "game/level_ui/sort_manager.h"
#include "game/level_ui/text_level_ui_manager.h"
#include "story_fixture.h"
#include <gtest/gtest.h>

using game::SortManager;

namespace {

// The card number in each slot, slot 1 first, as the cards rest on screen.
std::vector<int> onScreen(storytest::WordPilot& pilot, int slots) {
    std::vector<int> bySlot(static_cast<size_t>(slots), 0);
    for (game::DragText* c : pilot.cards())
        for (int s = 1; s <= slots; ++s)
            if ((c->object().position().xy() - pilot.slot(s)->position().xy()).length() < 1)
                bySlot[static_cast<size_t>(s - 1)] = c->Tex_num;
    return bySlot;
}

// Drags the card that belongs at each slot there, slot 1 first: a card dragged left pushes
// the ones it passes one place right, so the slots already set stay set.
void arrange(leveltest::LevelWorld& lw, storytest::WordPilot& pilot, const std::vector<int>& to) {
    for (size_t k = 0; k < to.size(); ++k) {
        if (onScreen(pilot, static_cast<int>(to.size()))[k] == to[k]) continue;
        pilot.dragCardToSlot(to[k], static_cast<int>(k + 1));
        lw.step(3);
    }
}

eng::Color colourOf(game::DragText* card) {
    return card->object().get<eng::Image>()->color;
}

class AcceptedOrder : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(AcceptedOrder, WinsLevel_0_3WithTheStoryProgressAndDiary) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_0_3"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    auto* sort = lw.world().findObjectOfType<SortManager>();
    ASSERT_EQ(onScreen(pilot, 4), (std::vector<int>{3, 1, 4, 2})) << "the authored start";
    arrange(lw, pilot, GetParam());
    // The win animation carries the cards away; each knows the slot it was won in.
    std::vector<int> won(4, 0);
    for (game::DragText* c : pilot.cards())
        won[static_cast<size_t>(c->FixedColNumber - 1)] = c->Tex_num;
    EXPECT_EQ(won, GetParam());
    EXPECT_TRUE(sort->hasPlayAnim);
    EXPECT_EQ(sort->hintsGiven, 0);
    EXPECT_TRUE(lw.played("VictoryB"));
    eng::Preferences& prefs = lw.world().prefs();
    EXPECT_EQ(prefs.getString("saveLevel"), "Level_0_3");
    EXPECT_EQ(prefs.getString("maxOpenLevel"), "Level_1_2");
    for (game::DragText* card : pilot.cards())
        EXPECT_FALSE(card->CanDrag);
    // The story, then the win panel with the diary badge.
    auto* ui = game::TextLevelUIManager::_instance();
    lw.run(2.5f);
    EXPECT_EQ(ui->state, game::TextLevelUIManager::UIState::Win);
    EXPECT_TRUE(ui->storyPanel->activeInScene());
    EXPECT_TRUE(ui->redPoint->activeSelf());
    lw.run(10);
    EXPECT_TRUE(ui->gameWinCanvas->object().activeInScene());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, AcceptedOrder,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4},
                                           std::vector<int>{2, 1, 3, 4}),
                         [](const auto& info) { return info.index ? "Swapped" : "Authored"; });

TEST(WordAnswers, AWrongOrderShowsItsRightCardsAndAHintCardSettlesAfterTheStatedNumber) {
    leveltest::LevelWorld lw;
    ASSERT_TRUE(lw.open("Level_0_3"));
    lw.step(2);
    storytest::WordPilot pilot(lw);
    auto* sort = lw.world().findObjectOfType<SortManager>();
    ASSERT_EQ(sort->hintAfter, 3);
    // The start is not an answer.
    lw.step(10);
    EXPECT_EQ(sort->wrongArrangements, 0);
    EXPECT_FALSE(lw.played("sortWrong"));

    // A swap of the first two cards: card 1 now rests in its own slot, the others do not.
    pilot.dragCardToSlot(1, 1);
    lw.step(10);
    ASSERT_EQ(onScreen(pilot, 4), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(sort->wrongArrangements, 1);
    EXPECT_TRUE(lw.played("sortWrong"));
    EXPECT_EQ(colourOf(pilot.card(1)), SortManager::kRight);
    for (int n : {2, 3, 4})
        EXPECT_EQ(colourOf(pilot.card(n)), SortManager::kWrong) << n;
    // The colours go back after a moment.
    lw.run(2.2f);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(colourOf(pilot.card(n)), (eng::Color{1, 1, 1, 1})) << n;

    // Back and forth: each new wrong order counts; the third brings the hint.
    pilot.dragCardToSlot(3, 1);
    lw.step(10);
    EXPECT_EQ(sort->wrongArrangements, 2);
    EXPECT_EQ(sort->hintsGiven, 0);
    pilot.dragCardToSlot(1, 1);
    lw.step(10);
    EXPECT_EQ(sort->wrongArrangements, 3);
    EXPECT_EQ(sort->hintsGiven, 1);
    EXPECT_TRUE(lw.played("sortHint"));
    // Card 2 settled into slot 2 and stays there, locked, in its own colour.
    ASSERT_EQ(onScreen(pilot, 4), (std::vector<int>{1, 2, 4, 3}));
    EXPECT_FALSE(pilot.card(2)->CanDrag);
    lw.run(2.2f);
    EXPECT_EQ(colourOf(pilot.card(2)), SortManager::kLocked);
    // The hint itself is no wrong answer.
    EXPECT_EQ(sort->wrongArrangements, 3);

    // A locked card is neither dragged nor pushed by a card dragged across it.
    pilot.drag(pilot.screenOf(pilot.card(2)->object()), pilot.screenOf(*pilot.slot(4)));
    lw.step(3);
    EXPECT_EQ(onScreen(pilot, 4)[1], 2);
    pilot.dragCardToSlot(3, 1);
    lw.step(10);
    EXPECT_EQ(onScreen(pilot, 4), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_FALSE(sort->hasPlayAnim);
    // And the sentence can still be finished around it.
    arrange(lw, pilot, {1, 2, 3, 4});
    EXPECT_TRUE(sort->hasPlayAnim);
}

TEST(SentenceOrder, ArrangementsOrdersAndHints) {
    using game::Arrangement;
    // One card a slot, or nothing while a pushed card has not learnt its slot.
    EXPECT_EQ(game::ArrangementOf({{1, 2}, {2, 1}, {3, 3}}), (Arrangement{2, 1, 3}));
    EXPECT_TRUE(game::ArrangementOf({{1, 2}, {2, 2}, {3, 3}}).empty());
    EXPECT_TRUE(game::ArrangementOf({{1, 0}, {2, 1}}).empty());
    EXPECT_TRUE(game::ArrangementOf({{1, 3}, {2, 1}}).empty());

    struct Case {
        Arrangement order;
        int n;
        bool full;
    };
    for (const Case& c : {Case{{2, 1, 3, 4}, 4, true}, Case{{2, 1, 3, 3}, 4, false},
                          Case{{2, 1, 3}, 4, false}, Case{{0, 1, 2}, 3, false}})
        EXPECT_EQ(game::IsOrderOf(c.order, c.n), c.full);

    std::vector<Arrangement> others = {{2, 1, 3, 4}};
    EXPECT_TRUE(game::IsAccepted({1, 2, 3, 4}, others));
    EXPECT_TRUE(game::IsAccepted({2, 1, 3, 4}, others));
    EXPECT_FALSE(game::IsAccepted({2, 1, 4, 3}, others));
    EXPECT_FALSE(game::IsAccepted({}, others));
    // The right cards are those of the nearest accepted order; a tie keeps the authored one.
    EXPECT_EQ(game::ClosestOrder({2, 1, 4, 3}, others), (Arrangement{2, 1, 3, 4}));
    EXPECT_EQ(game::ClosestOrder({3, 4, 1, 2}, others), (Arrangement{1, 2, 3, 4}));

    // The first misplaced card that may still move; none when every other card is locked.
    EXPECT_EQ(game::NextHintSlot({3, 1, 4, 2}, {false, false, false, false}), 1);
    EXPECT_EQ(game::NextHintSlot({3, 1, 4, 2}, {true, false, false, false}), 2);
    EXPECT_EQ(game::NextHintSlot({1, 2, 4, 3}, {true, true, true, true}), 0);
    EXPECT_EQ(game::NextHintSlot({1, 2, 3, 4}, {false, false, false, false}), 0);
}

} // namespace
