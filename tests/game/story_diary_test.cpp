// The diary of the main scene: which entries the saved progress opens, the catalogue's width,
// the book's pages and planets, and its buttons pressed at their laid-out places.
#include "dictionary_file.h"
#include "engine/io/preferences.h"
#include "engine/ui/slider.h"
#include "game/menus/dairy_manager.h"
#include "game/menus/select_screen_hooks.h"
#include "story_fixture.h"
#include <gtest/gtest.h>

using game::DairyManager;

namespace {

class DiaryTest : public ::testing::Test {
  protected:
    DairyManager& open(const char* maxOpenLevel) {
        if (maxOpenLevel)
            lw.world().prefs().setString("maxOpenLevel", maxOpenLevel);
        else
            lw.world().prefs().deleteKey("maxOpenLevel");
        lw.step(2);
        DairyManager* d = DairyManager::_instance();
        EXPECT_TRUE(d);
        d->EnableDairy();
        lw.step(2);
        return *d;
    }
    int shownEntries(DairyManager& d) {
        int n = 0;
        for (auto& b : d.btnList)
            n += b->object().activeSelf() ? 1 : 0;
        return n;
    }
    void tap(eng::Object& o) { lw.h().tap(pilot.screenOf(o)); }

    leveltest::LevelWorld lw;
    storytest::WordPilot pilot{lw};
};

struct Opened {
    const char* saved; // nullptr: no key
    int maxDairy;
};

class DiaryEntries : public DiaryTest, public ::testing::WithParamInterface<Opened> {};

TEST_P(DiaryEntries, SavedProgressOpensExactlyItsEntries) {
    DairyManager& d = open(GetParam().saved);
    EXPECT_EQ(d.maxDairy, GetParam().maxDairy);
    EXPECT_EQ(shownEntries(d), GetParam().maxDairy + 1);
    EXPECT_EQ(d.noText->object().activeSelf(), GetParam().maxDairy == -1);
    EXPECT_TRUE(d.dairyCatalogue->activeSelf());
    EXPECT_FALSE(d.dairyBook->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Progress, DiaryEntries,
                         ::testing::Values(Opened{nullptr, -1}, Opened{"Level_0_1", -1},
                                           Opened{"Level_0_2", -1}, Opened{"Level_0_3", 0},
                                           Opened{"Level_1_2", 0}, Opened{"Level_3_2", 2},
                                           Opened{"Level_3_4", 3}, Opened{"Level_8_4", 8},
                                           // A saved value that is not a level name opens nothing.
                                           Opened{"garbage", -1}, Opened{"Level_x_1", -1}));

TEST_F(DiaryTest, CatalogueWidthFitsTheOpenEntries) {
    DairyManager& d = open("Level_3_2");
    float w = d.btnList[2]->object().get<eng::RectTransform>()->size().x;
    EXPECT_FLOAT_EQ(d.catalogueContent->size().x, 3 * w + 300);
    auto* bg = d.btnList[2]->object().find("button_bg")->get<eng::Image>();
    EXPECT_EQ(bg->color.a, 1);
    EXPECT_EQ(bg->color.r, 1);
}

TEST_F(DiaryTest, OpeningTwiceScrollsToTheEndBothTimes) {
    DairyManager& d = open("Level_8_4");
    d.scrollBar->setValue(0);
    d.EnableDairy();
    lw.step(2);
    EXPECT_FLOAT_EQ(d.scrollBar->value, 1);
    d.scrollBar->setValue(0.2f);
    d.EnableDairy();
    lw.step(2);
    EXPECT_FLOAT_EQ(d.scrollBar->value, 1);
}

TEST_F(DiaryTest, PagesHideTheirButtonAtBothEndsAndShowThePlanetsAhead) {
    DairyManager& d = open("Level_8_4");
    // Scroll to the start with the wheel-free way a player has: the first entry is at the
    // left; scroll there by the scrollbar's value as a drag would leave it.
    d.scrollBar->setValue(0);
    lw.step(2);
    tap(d.btnList[0]->object());
    EXPECT_TRUE(d.dairyBook->activeSelf());
    EXPECT_FALSE(d.dairyCatalogue->activeSelf());
    EXPECT_EQ(d.currentDairy, 0);
    EXPECT_FALSE(d.btnLastPage->object().activeSelf());
    EXPECT_TRUE(d.btnNextPage->object().activeSelf());
    EXPECT_EQ(d.dairyDate->text, dictfile::Text("dairy_date_1"));
    EXPECT_EQ(d.dairyText->fontSize, 60);
    EXPECT_FLOAT_EQ(d.dairyText->lineSpacing, 2);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(d.planets[i]->object().activeSelf());
        float width = d.planets[i]->rectTransform()->size().x * d.planets[i]->object().localScale.x;
        EXPECT_NEAR(width, d.planetScales[i] * 600, 0.5f);
    }
    for (int page = 1; page <= 8; ++page)
        tap(d.btnNextPage->object());
    EXPECT_EQ(d.currentDairy, 8);
    EXPECT_FALSE(d.btnNextPage->object().activeSelf());
    EXPECT_TRUE(d.btnLastPage->object().activeSelf());
    EXPECT_TRUE(d.planets[0]->object().activeSelf());
    EXPECT_FALSE(d.planets[1]->object().activeSelf());
    EXPECT_FALSE(d.planets[2]->object().activeSelf());
    tap(d.btnLastPage->object());
    EXPECT_EQ(d.currentDairy, 7);
    EXPECT_TRUE(d.planets[1]->object().activeSelf());
    EXPECT_FALSE(d.planets[2]->object().activeSelf());
    EXPECT_EQ(d.dairyText->text, dictfile::Text("dairy_content_8"));

    tap(*d.object().find("DairyPanel/Book/CatalogueButton"));
    EXPECT_FALSE(d.dairyBook->activeSelf());
    EXPECT_TRUE(d.dairyCatalogue->activeSelf());
    tap(*d.object().find("DairyPanel/CloseButton"));
    EXPECT_FALSE(d.dairyPanel->activeSelf());
}

TEST_F(DiaryTest, TellsTheSelectScreenToStepAsideWhileOpen) {
    int disabled = 0, enabled = 0;
    game::SelectScreenHooks::DisableSelectCanvas = [&] { ++disabled; };
    game::SelectScreenHooks::EnableSelectCanvas = [&] { ++enabled; };
    DairyManager& d = open("Level_2_1");
    EXPECT_EQ(disabled, 1);
    int before = enabled;
    d.DisableDairy();
    EXPECT_EQ(enabled, before + 1);
    game::SelectScreenHooks::DisableSelectCanvas = nullptr;
    game::SelectScreenHooks::EnableSelectCanvas = nullptr;
}

TEST_F(DiaryTest, EntryWithoutItsTextShowsTheMissingKeyText) {
    DairyManager& d = open("Level_8_4");
    d.SetDairyDateLanAndPlanets(11);
    EXPECT_EQ(d.dairyText->text, "@_ dairy_content_12");
    // An entry past the planets leaves the pictures as they were.
    EXPECT_TRUE(d.planets[0]->object().activeSelf());
}

} // namespace
