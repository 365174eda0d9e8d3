// The diary of the main scene: which entries the saved progress opens, the catalogue's width,
// the book's pages and planets, and its buttons pressed at their laid-out places.
#include "dictionary_file.h"
#include "engine/io/preferences.h"
#include "engine/ui/slider.h"
#include "game/menus/dairy_manager.h"
#include "game/menus/select_screen_hooks.h"
#include "game/shell/language_policy.h"
#include "story_fixture.h"
#include <gtest/gtest.h>

using game::DairyManager;

namespace {

// Opens the diary the way a player does and checks what it shows for a given saved progress. The
// helper open() writes or deletes the saved level, taps through the title and hands over to
// reopen(), which goes from the select screen into the settings and their diary button. The tests
// then press controls where they are laid out and read the diary manager's public state. Each test
// gets a fresh world, and the progress has to be saved before the first frames run, so open()
// comes before anything else that touches the menu.
class DiaryTest : public ::testing::Test {
  protected:
    // From the title through the settings' diary button, as a player opens it.
    DairyManager& open(const char* maxOpenLevel) {
        // nullptr deletes the key, which is a different case from a key that holds a useless
        // string.
        if (maxOpenLevel)
            lw.world().prefs().setString("maxOpenLevel", maxOpenLevel);
        else
            lw.world().prefs().deleteKey("maxOpenLevel");
        lw.step(2);
        tapMenu("TitlePanel/TapToStartButton");
        // The opening pictures are skipped when they are showing; otherwise there is no skip
        // button on screen to press.
        if (menu("StartAnimPanel")->activeInScene()) tapMenu("StartAnimPanel/btnJump");
        // Outlasts the fade after a skip: the opening panel is gone 1.05 seconds after its button
        // is pressed.
        lw.run(1.2f);
        reopen();
        DairyManager* d = DairyManager::_instance();
        // A fatal ASSERT needs a function returning void, so a helper with a result has to use
        // EXPECT.
        EXPECT_TRUE(d);
        return *d;
    }
    // The settings' diary button again, from the select screen.
    void reopen() {
        tapMenu("SelectPanel/SettingsButton");
        tapMenu("SettingsPanel/zone/OptionPanel/Dairy");
        lw.step(2);
    }
    eng::Object* menu(const std::string& path) {
        eng::Object* o = game::LevelManager::_instance()->start_0->find("MenuCanvas/" + path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    // Steps three frames after the press so the next panel is up before the next tap. The plain
    // tap() below adds no frames, and tests read the result straight after it.
    void tapMenu(const std::string& path) {
        lw.h().tap(pilot.screenOf(*menu(path)));
        lw.step(3);
    }
    int shownEntries(DairyManager& d) {
        int n = 0;
        // Counts each button's own flag, so the number does not depend on whether the catalogue
        // around it is visible.
        for (auto& b : d.btnList)
            n += b->object().activeSelf() ? 1 : 0;
        return n;
    }
    void tap(eng::Object& o) { lw.h().tap(pilot.screenOf(o)); }
    // The scrollbar's handle dragged past the bar's left end.
    void toStart(DairyManager& d) {
        eng::Object& bar = d.scrollBar->object();
        eng::Vec2 from = pilot.screenOf(*bar.find("Handle"));
        eng::Rect r = bar.get<eng::RectTransform>()->worldRect();
        // 200 canvas units beyond the left edge, so the value reaches its lower end wherever the
        // handle was. The drag takes just the x from here and keeps the handle's own height.
        eng::Vec2 left = lw.world().ui().canvasToScreen({r.x - 200, r.y + r.height / 2});
        pilot.drag(from, {left.x, from.y});
        lw.step(2);
    }

    // Declared before the pilot, which keeps a reference to it: members are destroyed in reverse
    // order, so the world outlives the pilot.
    leveltest::LevelWorld lw;
    storytest::WordPilot pilot{lw};
};

struct Opened {
    const char* saved; // nullptr: no key
    // Zero-based index of the last open entry, -1 when none is open; hence one more button than
    // this number.
    int maxDairy;
};

class DiaryEntries : public DiaryTest, public ::testing::WithParamInterface<Opened> {};

// "Level_3_2" gives index 2, so buttons 0, 1 and 2 show. At -1 the count is zero and the "no
// entries" text takes their place.
TEST_P(DiaryEntries, SavedProgressOpensExactlyItsEntries) {
    DairyManager& d = open(GetParam().saved);
    EXPECT_EQ(d.maxDairy, GetParam().maxDairy);
    EXPECT_EQ(shownEntries(d), GetParam().maxDairy + 1);
    EXPECT_EQ(d.noText->object().activeSelf(), GetParam().maxDairy == -1);
    EXPECT_TRUE(d.dairyCatalogue->activeSelf());
    EXPECT_FALSE(d.dairyBook->activeSelf());
}

// A chapter's entry opens with its word level, not with its first levels: "Level_3_2" still stops
// at 2, "Level_3_4" reaches 3. The prologue's word level is its third, so "Level_0_2" opens
// nothing and "Level_0_3" opens index 0.
INSTANTIATE_TEST_SUITE_P(Progress, DiaryEntries,
                         ::testing::Values(Opened{nullptr, -1}, Opened{"Level_0_1", -1},
                                           Opened{"Level_0_2", -1}, Opened{"Level_0_3", 0},
                                           Opened{"Level_1_2", 0}, Opened{"Level_3_2", 2},
                                           Opened{"Level_3_4", 3}, Opened{"Level_8_4", 8},
                                           // A saved value that is not a level name opens nothing.
                                           Opened{"garbage", -1}, Opened{"Level_x_1", -1}));

TEST_F(DiaryTest, CatalogueWidthFitsTheOpenEntries) {
    DairyManager& d = open("Level_3_2");
    // Three entries are open, so index 2 is the last one. The width is read from its button, which
    // keeps the check valid if the button is resized: three widths plus a fixed 300.
    float w = d.btnList[2]->object().get<eng::RectTransform>()->size().x;
    EXPECT_FLOAT_EQ(d.catalogueContent->size().x, 3 * w + 300);
    auto* bg = d.btnList[2]->object().find("button_bg")->get<eng::Image>();
    EXPECT_EQ(bg->color.a, 1);
    EXPECT_EQ(bg->color.r, 1);
}

TEST_F(DiaryTest, OpeningTwiceScrollsToTheEndBothTimes) {
    DairyManager& d = open("Level_8_4");
    EXPECT_FLOAT_EQ(d.scrollBar->value, 1);
    toStart(d);
    // Proves the drag really moved the bar; without it the last check could pass on the value left
    // from the first opening.
    ASSERT_LT(d.scrollBar->value, 0.05f);
    tap(*d.object().find("DairyPanel/CloseButton"));
    ASSERT_FALSE(d.dairyPanel->activeSelf());
    reopen();
    EXPECT_FLOAT_EQ(d.scrollBar->value, 1);
}

TEST_F(DiaryTest, PagesHideTheirButtonAtBothEndsAndShowThePlanetsAhead) {
    DairyManager& d = open("Level_8_4");
    // The first entry is at the left: the scrollbar's handle dragged to its start.
    toStart(d);
    tap(d.btnList[0]->object());
    EXPECT_TRUE(d.dairyBook->activeSelf());
    EXPECT_FALSE(d.dairyCatalogue->activeSelf());
    EXPECT_EQ(d.currentDairy, 0);
    EXPECT_FALSE(d.btnLastPage->object().activeSelf());
    EXPECT_TRUE(d.btnNextPage->object().activeSelf());
    // Dictionary keys count from 1 while currentDairy counts from 0, so page 0 reads
    // "dairy_date_1".
    EXPECT_EQ(d.dairyDate->text, dictfile::Text("dairy_date_1"));
    EXPECT_EQ(d.dairyText->fontSize, 60);
    EXPECT_FLOAT_EQ(d.dairyText->lineSpacing, 2);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(d.planets[i]->object().activeSelf());
        // The drawn width is the layout width times the object's scale. It has to come to
        // planetScales[i] * 600 whatever the size of the picture's own rectangle.
        float width = d.planets[i]->rectTransform()->size().x * d.planets[i]->object().localScale.x;
        EXPECT_NEAR(width, d.planetScales[i] * 600, 0.5f);
    }
    // Eight presses lead from page 0 to page 8, the last one open at "Level_8_4".
    for (int page = 1; page <= 8; ++page)
        tap(d.btnNextPage->object());
    EXPECT_EQ(d.currentDairy, 8);
    EXPECT_FALSE(d.btnNextPage->object().activeSelf());
    EXPECT_TRUE(d.btnLastPage->object().activeSelf());
    // The planets run out with the entries: three pictures at page 0, two at page 7, one at page
    // 8.
    EXPECT_TRUE(d.planets[0]->object().activeSelf());
    EXPECT_FALSE(d.planets[1]->object().activeSelf());
    EXPECT_FALSE(d.planets[2]->object().activeSelf());
    tap(d.btnLastPage->object());
    EXPECT_EQ(d.currentDairy, 7);
    EXPECT_TRUE(d.planets[1]->object().activeSelf());
    EXPECT_FALSE(d.planets[2]->object().activeSelf());
    EXPECT_EQ(d.dairyText->text, dictfile::Text("dairy_content_8"));

    // The catalogue button goes back to the list inside the open panel; the close button then
    // hides the panel itself.
    tap(*d.object().find("DairyPanel/Book/CatalogueButton"));
    EXPECT_FALSE(d.dairyBook->activeSelf());
    EXPECT_TRUE(d.dairyCatalogue->activeSelf());
    tap(*d.object().find("DairyPanel/CloseButton"));
    EXPECT_FALSE(d.dairyPanel->activeSelf());
}

struct Language {
    const char* lan;
    int size;
    float spacing;
};

class DiaryLanguage : public DiaryTest, public ::testing::WithParamInterface<Language> {
  protected:
    // The switch lies outside the fixture's world, so the destructor turns it off again. That
    // happens even when an ASSERT leaves the test early, and later tests start without English.
    DiaryLanguage() { game::AllowEnglish(true); }
    ~DiaryLanguage() override { game::AllowEnglish(false); }
};

TEST_P(DiaryLanguage, AnEntrysTextIsSetLargerAndCloserInEnglish) {
    // Saved before open(), so the menu and the diary come up in this language from the start.
    lw.world().prefs().setString("lan", GetParam().lan);
    DairyManager& d = open("Level_0_3");
    tap(d.btnList[0]->object());
    ASSERT_TRUE(d.dairyBook->activeSelf());
    // The language is passed explicitly, so the expected text does not depend on the language in
    // force.
    EXPECT_EQ(d.dairyText->text, dictfile::Text("dairy_content_1", GetParam().lan));
    EXPECT_EQ(d.dairyText->fontSize, GetParam().size);
    EXPECT_FLOAT_EQ(d.dairyText->lineSpacing, GetParam().spacing);
}

INSTANTIATE_TEST_SUITE_P(Languages, DiaryLanguage,
                         ::testing::Values(Language{"CHS", 60, 2.0f}, Language{"EN", 74, 1.5f}),
                         [](const auto& info) { return std::string(info.param.lan); });

TEST_F(DiaryTest, TellsTheSelectScreenToStepAsideWhileOpen) {
    int disabled = 0, enabled = 0;
    // The hooks outlive this test while the lambdas refer to its local counters, so both are
    // cleared at the end.
    game::SelectScreenHooks::DisableSelectCanvas = [&] { ++disabled; };
    game::SelectScreenHooks::EnableSelectCanvas = [&] { ++enabled; };
    DairyManager& d = open("Level_2_1");
    EXPECT_EQ(disabled, 1);
    // Counted from here, since the way through the menus may already have called the hook.
    int before = enabled;
    d.DisableDairy();
    EXPECT_EQ(enabled, before + 1);
    game::SelectScreenHooks::DisableSelectCanvas = nullptr;
    game::SelectScreenHooks::EnableSelectCanvas = nullptr;
}

TEST_F(DiaryTest, EntryWithoutItsTextShowsTheMissingKeyText) {
    DairyManager& d = open("Level_8_4");
    // Called directly because the page buttons stop at index 8. Index 11 asks for key 12, which
    // the dictionary lacks, and the fallback is "@_ " followed by the key.
    d.SetDairyDateLanAndPlanets(11);
    EXPECT_EQ(d.dairyText->text, "@_ dairy_content_12");
    // An entry past the planets leaves the pictures as they were.
    EXPECT_TRUE(d.planets[0]->object().activeSelf());
}

} // namespace
