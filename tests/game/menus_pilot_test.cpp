// The main menu played as a player plays it: taps, drags, the wheel and the back key.
#include "../engine/io_temp_dir.h"
#include "dictionary_file.h"
#include "engine/audio/audio.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/menus/dairy_manager.h"
#include "game/menus/page_view.h"
#include "game/objects/for_test.h"
#include "game/text_audio/audio_manager.h"
#include "menus_fixture.h"

using game::StartUIManager;
using menutest::Menu;
using State = StartUIManager::UIState;

namespace {

// The prologue has a panel of its own, apart from the one shared by chapters 1 to 8. Both paths
// are completed with a level number that starts at 1.
const char* kLevel0 = "Level0Panel/levelImages/level-";
const char* kLevels = "SmallPlanetPanel/levelImages/level-";

// An object without a Selectable counts as not interactable. The path itself must exist, since the
// result of at() is used unchecked.
bool interactable(Menu& m, const std::string& path) {
    auto* b = m.at(path)->get<eng::Selectable>();
    return b && b->isInteractable();
}

// The pages hold chapters 1 to 8 only, so page index 0 is chapter 1 and chapter c is found at
// index c - 1.
game::PageView* chapters(Menu& m) {
    return m.at("BigPlanetPanel/BigPlanetsScrollView")->get<game::PageView>();
}

// Taps an element of the level that is open, where it is laid out; false when it is not shown.
bool tapInLevel(Menu& m, const std::string& path) {
    // The path is relative to the open level's root. Menu::at and Menu::tap look below the menu
    // canvas and cannot reach a level's own buttons.
    eng::Object* level = m.levels()->cur_level.get();
    eng::Object* o = level ? level->find(path) : nullptr;
    if (!o || !o->activeInScene()) return false;
    // Laid out first, so that the rectangle read for the tap is the current one.
    m.world().ui().layout();
    m.h().tap(m.world().ui().canvasToScreen(o->get<eng::RectTransform>()->worldRect().center()));
    m.h().step(3);
    return true;
}

std::string text(Menu& m, const std::string& path) {
    return m.at(path)->get<eng::Text>()->text;
}

} // namespace

TEST(MenuPilot, TheOpeningSceneLeftToPlayEndsOnTheSelectScreen) {
    Menu m;
    m.tap("TitlePanel/TapToStartButton");
    ASSERT_TRUE(m.shown("StartAnimPanel"));
    // Six pictures: 1.5 + 3 * 5 + 1 seconds.
    m.h().run(17);
    // The scene lasts 17.5 seconds: after 17 it must still be up, and one second later it must be
    // gone.
    EXPECT_TRUE(m.shown("StartAnimPanel"));
    m.h().run(1);
    EXPECT_FALSE(m.shown("StartAnimPanel"));
    EXPECT_TRUE(m.shown("SelectPanel"));
    EXPECT_FALSE(m.prefs().hasKey("isFirstIn")) << "a save without progress sees it again";
    // A tap that works shows that the finished scene no longer covers the select screen.
    m.tap(m.planet(0));
    EXPECT_TRUE(m.shown("Level0Panel"));
    EXPECT_EQ(m.ui()->state, State::Level0Planet);
}

TEST(MenuPilot, FreshSaveGoesFromTheTitleThroughThePrologueIntoLevel_0_1) {
    Menu m;
    EXPECT_TRUE(m.shown("TitlePanel/TapToStartButton"));
    EXPECT_FALSE(m.shown("SelectPanel"));
    m.tap("TitlePanel/TapToStartButton");
    // The opening scene plays over the select screen and lets the player go on.
    EXPECT_TRUE(m.shown("StartAnimPanel"));
    // Both panels are active at once, so the select screen is already there when the scene on top
    // goes away.
    EXPECT_TRUE(m.shown("SelectPanel"));
    m.tap("StartAnimPanel/btnJump");
    // The skipped scene fades out over a second.
    m.h().run(1.1f);
    EXPECT_FALSE(m.shown("StartAnimPanel"));
    m.settle();
    // An empty store opens chapter 0 alone, and in it only the first level.
    EXPECT_FALSE(interactable(m, m.planet(1)));
    m.tap(m.planet(0));
    ASSERT_TRUE(m.shown("Level0Panel"));
    EXPECT_EQ(m.ui()->state, State::Level0Planet);
    EXPECT_TRUE(interactable(m, kLevel0 + std::string("1")));
    EXPECT_FALSE(interactable(m, kLevel0 + std::string("2")));
    EXPECT_EQ(text(m, "Level0Panel/textBg/StoryScrollView/Viewport/Content/ShowText"),
              dictfile::Text("levelStory_0_1"));
    m.tap(kLevel0 + std::string("2")); // locked
    // A tap on a locked level must leave the earlier choice alone, because the begin button opens
    // whatever openLevelName holds.
    EXPECT_EQ(m.ui()->selection.openLevelName, "Level_0_1");
    m.tap("Level0Panel/btnBegin");
    ASSERT_TRUE(m.levels()->cur_level);
    // The level is an instance made from a template, which adds "(Clone)" to its name.
    EXPECT_EQ(m.levels()->cur_level->name, "Level_0_1(Clone)");
    // The menu is only switched off, not removed, and is shown again when the player returns.
    EXPECT_FALSE(m.levels()->start_0->activeSelf());
}

TEST(MenuPilot, ProgressAtLevel_3_2PagesToChapterThreeAndLocksItsLaterLevels) {
    // maxOpenLevel sets what is unlocked: here chapters 0 to 3, and levels 1 and 2 of chapter 3.
    // The saveLevel key by itself is enough for toSelect to expect no opening scene.
    Menu m([](eng::Preferences& p) {
        p.setString("maxOpenLevel", "Level_3_2");
        p.setString("saveLevel", "Level_3_1");
    });
    m.toSelect();
    EXPECT_FALSE(m.shown("StartAnimPanel")); // progress exists: no opening scene
    for (int c = 0; c <= 3; ++c)
        EXPECT_TRUE(interactable(m, m.planet(c))) << c;
    m.tap(m.planet(3));
    ASSERT_TRUE(m.shown("BigPlanetPanel"));
    EXPECT_EQ(m.ui()->state, State::BigPlanet);
    // Chapter 3 is the third page, index 2, because chapter 0 has no page here.
    EXPECT_EQ(chapters(m)->currentPageIndex, 2);
    EXPECT_EQ(text(m, "BigPlanetPanel/pageName"), dictfile::Text("levelName_3"));

    // One page on is chapter 4, not open yet: no name, no way in.
    m.tap("BigPlanetPanel/btnRight");
    m.settle();
    EXPECT_EQ(chapters(m)->currentPageIndex, 3);
    EXPECT_EQ(text(m, "BigPlanetPanel/pageName"), dictfile::Text("levelName_unknown"));
    // The button is shut off through its CanvasGroup, so that is the flag to read. The tap that
    // follows proves that it really stops the click.
    EXPECT_FALSE(m.at("BigPlanetPanel/btnBegin")->get<eng::CanvasGroup>()->interactable);
    m.tap("BigPlanetPanel/btnBegin");
    EXPECT_FALSE(m.shown("SmallPlanetPanel"));
    m.tap("BigPlanetPanel/btnLeft");
    m.settle();
    EXPECT_EQ(chapters(m)->currentPageIndex, 2);

    m.tap("BigPlanetPanel/btnBegin");
    ASSERT_TRUE(m.shown("SmallPlanetPanel"));
    EXPECT_EQ(m.ui()->state, State::SmallPlanet);
    // The furthest open level is chosen beforehand, although saveLevel names Level_3_1.
    EXPECT_EQ(m.ui()->selection.openLevelName, "Level_3_2");
    EXPECT_EQ(text(m, "SmallPlanetPanel/heading"), dictfile::Text("levelName_3"));
    // Indexed from 0 while the levels count from 1, hence open[l - 1].
    const bool open[] = {true, true, false, false};
    for (int l = 1; l <= 4; ++l)
        EXPECT_EQ(interactable(m, kLevels + std::to_string(l)), open[l - 1]) << l;
    // The marker rings the chosen level.
    auto anchored = [&](const std::string& path) {
        return m.at(path)->get<eng::RectTransform>()->anchoredPosition;
    };
    // Marker and level pictures share the parent levelImages, so their anchored positions can be
    // compared directly.
    EXPECT_EQ(anchored("SmallPlanetPanel/levelImages/currentSelect"),
              anchored(kLevels + std::string("2")));
    m.tap(kLevels + std::string("3")); // locked
    EXPECT_EQ(m.ui()->selection.openLevelName, "Level_3_2");
    m.tap(kLevels + std::string("1"));
    EXPECT_EQ(m.ui()->selection.openLevelName, "Level_3_1");
    EXPECT_EQ(anchored("SmallPlanetPanel/levelImages/currentSelect"),
              anchored(kLevels + std::string("1")));
    EXPECT_EQ(text(m, "SmallPlanetPanel/textBg/StoryScrollView/Viewport/Content/ShowText"),
              dictfile::Text("levelStory_3_1"));
    // The back key walks out one panel at a time, and in again the choice is kept.
    m.back();
    EXPECT_EQ(m.ui()->state, State::BigPlanet);
    EXPECT_TRUE(m.shown("BigPlanetPanel"));
    // Two presses are needed from here, one for each panel: the level panel gives way to the
    // chapter panel, and that one to the select screen.
    m.back();
    EXPECT_EQ(m.ui()->state, State::Main);
    EXPECT_TRUE(m.shown("SelectPanel"));
}

TEST(MenuPilot, BeginOpensExactlyTheChosenLevel) {
    Menu m([](eng::Preferences& p) { p.setString("maxOpenLevel", "Level_3_2"); });
    m.toSelect();
    m.tap(m.planet(3));
    m.settle();
    m.tap("BigPlanetPanel/btnBegin");
    ASSERT_TRUE(m.shown("SmallPlanetPanel"));
    // Level_3_2 is the one chosen beforehand, so opening Level_3_1 proves that the tap decided and
    // not the default.
    m.tap(kLevels + std::string("1"));
    m.tap("SmallPlanetPanel/btnBegin");
    eng::Object* level = game::LevelManager::_instance()->cur_level.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, "Level_3_1(Clone)");
}

TEST(MenuPilot, ChapterPanelFollowsDragsWithoutLosingItsPage) {
    Menu m([](eng::Preferences& p) { p.setString("maxOpenLevel", "Level_3_4"); });
    m.toSelect();
    m.tap(m.planet(1));
    m.settle();
    ASSERT_EQ(chapters(m)->currentPageIndex, 0);
    // A drag of most of a page to the left lands on the next page.
    m.drag(m.screenOf("BigPlanetPanel/BigPlanetsScrollView", {0.8f, 0.5f}),
           m.screenOf("BigPlanetPanel/BigPlanetsScrollView", {0.2f, 0.5f}));
    m.settle();
    EXPECT_EQ(chapters(m)->currentPageIndex, 1);
    auto* view = m.at("BigPlanetPanel/BigPlanetsScrollView")->get<eng::ScrollRect>();
    // The drag covers 0.6 of the view's width, more than half a page, so the view settles on page
    // 1 at 1/7.
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1.0f / 7, 1e-3f);
    // A drag that ends far outside the view still ends on a page.
    m.drag(m.screenOf("BigPlanetPanel/BigPlanetsScrollView", {0.3f, 0.5f}), {5000, -3000});
    m.settle();
    // Which page such a drag ends on is left open. What must hold is an index within 0 to 7 and a
    // view resting exactly on that page's stored position.
    EXPECT_GE(chapters(m)->currentPageIndex, 0);
    EXPECT_LE(chapters(m)->currentPageIndex, 7);
    float p = view->horizontalNormalizedPosition();
    EXPECT_NEAR(p, chapters(m)->posList[static_cast<size_t>(chapters(m)->currentPageIndex)], 1e-3f);
}

TEST(MenuPilot, WheelOverTheSidewaysSelectViewMovesItSideways) {
    Menu m([](eng::Preferences& p) { p.setString("maxOpenLevel", "Level_8_4"); });
    m.toSelect();
    auto* content =
        m.at("SelectPanel/SelectScorllView/Viewport/Content")->get<eng::RectTransform>();
    float before = content->anchoredPosition.x;
    float y = content->anchoredPosition.y;
    // The wheel acts on what lies under the pointer, so the pointer has to be over the view before
    // the notch is sent.
    m.h().move(m.screenOf("SelectPanel/SelectScorllView", {0.5f, 0.1f}));
    // The notch is purely vertical; the view has to turn it into movement along x and leave y
    // exactly as it was.
    m.world().input().scroll({0, -1});
    m.h().step();
    EXPECT_NE(content->anchoredPosition.x, before);
    EXPECT_EQ(content->anchoredPosition.y, y);
}

TEST(MenuPilot, BackKeyClosesTheDiaryAndGivesTheSelectScreenBack) {
    Menu m;
    m.toSelect();
    m.tap("SelectPanel/SettingsButton");
    m.tap("SettingsPanel/zone/OptionPanel/Dairy");
    game::DairyManager* diary = game::DairyManager::_instance();
    ASSERT_TRUE(diary);
    ASSERT_TRUE(diary->dairyPanel->activeInScene());
    EXPECT_EQ(m.ui()->state, State::Dairy);
    // Lets the diary finish opening before the back key is tried on it.
    m.settle();
    m.back();
    EXPECT_FALSE(diary->dairyPanel->activeInScene());
    EXPECT_EQ(m.ui()->state, State::Main);
    // Both flags matter: with either one left off, the select screen would be visible but would
    // not answer taps.
    EXPECT_TRUE(m.ui()->title.SelectCanvas->interactable);
    EXPECT_TRUE(m.ui()->title.SelectCanvas->blocksRaycasts);
}

TEST(MenuPilot, BackKeyOpensTheQuitPromptOnceAndNoAndYesDoWhatTheySay) {
    Menu m;
    // Runs out the back-key guard, the same 31 frames that Menu::back waits, so that the first
    // press of the loop counts.
    m.h().step(31);
    // Held down every frame: only the first release within the guard acts.
    for (int i = 0; i < 29; ++i) {
        m.h().back();
        m.h().step();
    }
    // The back key also closes this prompt, so a second press getting through would have shown up
    // as State::Main here.
    EXPECT_EQ(m.ui()->state, State::Ensure);
    EXPECT_TRUE(m.shown("EnsurePanel"));
    // The game stands still behind the prompt, yet its buttons must answer while timeScale is 0.
    // Closing it has to bring the scale back to 1.
    EXPECT_EQ(m.world().time().timeScale, 0);
    m.tap("EnsurePanel/btn_no");
    EXPECT_EQ(m.ui()->state, State::Main);
    EXPECT_FALSE(m.shown("EnsurePanel"));
    EXPECT_EQ(m.world().time().timeScale, 1);

    m.back();
    EXPECT_EQ(m.ui()->state, State::Ensure);
    m.back(); // the back key closes it too
    EXPECT_EQ(m.ui()->state, State::Main);
    EXPECT_FALSE(m.world().quitRequested());
    m.back();
    m.tap("EnsurePanel/btn_yes");
    // Yes only requests the end of the run; the world lives on, so its log can still be read.
    EXPECT_TRUE(m.world().quitRequested());
    EXPECT_TRUE(m.h().logged("游戏退出了"));
}

TEST(MenuPilot, VolumeSetInTheSettingsSurvivesASecondRun) {
    // Declared outside the block so that the folder outlives the first menu. That menu is
    // destroyed before the second is built, which leaves the stored files as the only way for the
    // volume to travel.
    TempDir data;
    {
        Menu m({}, data.str());
        m.toSelect();
        m.tap("SelectPanel/SettingsButton");
        ASSERT_TRUE(m.shown("SettingsPanel/zone/OptionPanel"));
        EXPECT_EQ(m.ui()->state, State::Setting);
        std::string slider = "SettingsPanel/zone/OptionPanel/bgmSlider";
        // Dragging from the middle to a fifth of the slider's width should give a volume near 0.2;
        // the tolerance of 0.02 allows for the handle's geometry.
        m.drag(m.screenOf(slider, {0.5f, 0.5f}), m.screenOf(slider, {0.2f, 0.5f}));
        // Heard at once, while the panel is still open.
        EXPECT_NEAR(m.world().audio().musicVolume(), 0.2f, 0.02f);
        m.back();
        EXPECT_EQ(m.ui()->state, State::Main);
        EXPECT_FALSE(m.shown("SettingsPanel"));
        EXPECT_NEAR(m.prefs().getFloat("bgmVolume"), 0.2f, 0.02f);
        // The slider that was not touched is stored as well, with its value of 0.5.
        EXPECT_NEAR(m.prefs().getFloat("effectVolume"), 0.5f, 1e-4f);
    }
    Menu again({}, data.str());
    EXPECT_NEAR(again.world().audio().musicVolume(), 0.2f, 0.02f);
    EXPECT_NEAR(again.world().audio().effectVolume(), 0.5f, 1e-4f);
}

TEST(MenuPilot, ClearSaveForgetsProgressAndBringsTheOpeningSceneBack) {
    Menu m([](eng::Preferences& p) {
        p.setString("maxOpenLevel", "Level_2_1");
        p.setString("saveLevel", "Level_1_3");
        p.setInt("getWhite", 1);
    });
    m.toSelect();
    // Kept to tell a rebuilt menu from the old one: the first tap must leave the same object in
    // place, and the confirmed one must replace it.
    eng::Ref<eng::Object> before = m.levels()->start_0;
    m.tap("SelectPanel/SettingsButton");
    m.tap("SettingsPanel/zone/OptionPanel/ClearSave");
    // The first tap only asks.
    EXPECT_TRUE(m.shown("SettingsPanel/ConfirmPanel"));
    EXPECT_EQ(m.prefs().getString("maxOpenLevel"), "Level_2_1");
    EXPECT_EQ(m.levels()->start_0.get(), before.get());
    m.tap("SettingsPanel/ConfirmPanel/Yes");
    EXPECT_FALSE(m.prefs().hasKey("maxOpenLevel"));
    EXPECT_FALSE(m.prefs().hasKey("saveLevel"));
    EXPECT_FALSE(m.prefs().hasKey("getWhite"));
    // The key is written as 1 rather than removed. Only 0 marks the opening scene as past, so 1
    // without a saveLevel brings it back.
    EXPECT_EQ(m.prefs().getInt("isFirstIn"), 1);
    EXPECT_NE(m.levels()->start_0.get(), before.get()); // the menu was rebuilt
    EXPECT_EQ(m.ui()->state, State::Main);
    // The rebuilt menu gets two frames to start up, as the fixture gives the first one.
    m.h().step(2);
    EXPECT_TRUE(m.shown("TitlePanel/TapToStartButton"));
    m.tap("TitlePanel/TapToStartButton");
    EXPECT_TRUE(m.shown("StartAnimPanel"));
    m.tap("StartAnimPanel/btnJump");
    m.settle();
    EXPECT_TRUE(interactable(m, m.planet(0)));
    EXPECT_FALSE(interactable(m, m.planet(1)));
}

TEST(MenuPilot, UnlockOpensEveryPlanetAndLevel) {
    Menu m;
    m.toSelect();
    m.tap("SelectPanel/SettingsButton");
    m.tap("SettingsPanel/zone/OptionPanel/Unlock");
    EXPECT_FALSE(m.prefs().hasKey("maxOpenLevel")) << "asked first";
    m.tap("SettingsPanel/ConfirmPanel/Yes");
    // Unlocking is nothing more than progress set to the last level of the last chapter; the open
    // planets and levels checked below follow from it.
    EXPECT_EQ(m.prefs().getString("maxOpenLevel"), "Level_8_4");
    m.h().step(2);
    // The confirmed unlock leads back to the title, so the way to the select screen begins again
    // from there.
    m.toSelect();
    EXPECT_FALSE(m.shown("StartAnimPanel"));
    for (int c = 0; c <= 8; ++c)
        EXPECT_TRUE(interactable(m, m.planet(c))) << c;
    // Progress this far opens the select screen on its last page.
    m.tap(m.planet(8));
    EXPECT_EQ(chapters(m)->currentPageIndex, 7);
    m.tap("BigPlanetPanel/btnBegin");
    for (int l = 1; l <= 4; ++l)
        EXPECT_TRUE(interactable(m, kLevels + std::to_string(l))) << l;
    // With the whole chapter open, its last level is the one chosen beforehand.
    EXPECT_EQ(m.ui()->selection.openLevelName, "Level_8_4");
}

TEST(MenuPilot, ClearSaveAndUnlockCancelledByButtonOrBackKeyChangeNothing) {
    // Two actions and two ways to cancel give four cases. Each has its own Menu and store, so no
    // case can hide what another one changed.
    for (const char* action : {"ClearSave", "Unlock"}) {
        for (bool byBack : {false, true}) {
            SCOPED_TRACE(std::string(action) + (byBack ? " by back key" : " by cancel"));
            Menu m([](eng::Preferences& p) {
                p.setString("maxOpenLevel", "Level_2_1");
                p.setString("saveLevel", "Level_1_3");
                p.setInt("getWhite", 1);
            });
            m.toSelect();
            eng::Ref<eng::Object> menu = m.levels()->start_0;
            m.tap("SelectPanel/SettingsButton");
            m.tap(std::string("SettingsPanel/zone/OptionPanel/") + action);
            ASSERT_TRUE(m.shown("SettingsPanel/ConfirmPanel"));
            if (byBack) {
                // The guard is 31 frames at most, as Menu::back relies on, so 40 leave a margin
                // and the press is sure to count.
                m.h().step(40); // past the back-key guard
                m.h().back();
                m.h().step();
            } else {
                m.tap("SettingsPanel/ConfirmPanel/No");
            }
            EXPECT_FALSE(m.shown("SettingsPanel/ConfirmPanel"));
            // The settings stay open, the save and the menu as they were.
            EXPECT_TRUE(m.shown("SettingsPanel/zone/OptionPanel/ClearSave"));
            // Back closes only the question; had it gone one step further, the state would be Main
            // and the settings closed.
            EXPECT_EQ(m.ui()->state, State::Setting);
            EXPECT_EQ(m.prefs().getString("maxOpenLevel"), "Level_2_1");
            EXPECT_EQ(m.prefs().getString("saveLevel"), "Level_1_3");
            EXPECT_EQ(m.prefs().getInt("getWhite"), 1);
            EXPECT_EQ(m.levels()->start_0.get(), menu.get());
            // A cancelled action must not stay pending, or a later Yes could carry it out.
            EXPECT_TRUE(m.ui()->settings.pending().empty());
        }
    }
}

TEST(MenuPilot, ReturningFromALevelLandsOnTheSelectScreen) {
    Menu m;
    m.toSelect();
    m.tap(m.planet(0));
    m.tap("Level0Panel/btnBegin");
    ASSERT_TRUE(m.levels()->cur_level);
    // The level menu's pause button, then "Quit" on its panel.
    auto quit = [&] {
        // Waits as long as Menu::back does before the level's menu is used. The ASSERTs below
        // leave only this lambda, so the test itself goes on after a failure in it.
        m.h().step(31);
        ASSERT_TRUE(tapInLevel(m, "Canvas/PauseButton"));
        ASSERT_TRUE(tapInLevel(m, "Canvas/PausePanel/bg/QuitButton"));
        m.h().run(1.2f);
    };
    quit();
    // BackState must not stay in the store once the menu is back, or a later start would find it
    // there.
    EXPECT_FALSE(m.prefs().hasKey("BackState"));
    EXPECT_TRUE(m.shown("SelectPanel"));
    EXPECT_FALSE(m.shown("TitlePanel/title"));
    EXPECT_FALSE(m.shown("TitlePanel/TapToStartButton"));
    EXPECT_EQ(m.ui()->state, State::Level0Planet); // opening a level left it unchanged
    m.settle();
    // Read after the first return has settled. The second trip is compared with it almost exactly,
    // so a shift added on every return would be noticed.
    float planetY = m.at("TitlePanel/planet")->get<eng::RectTransform>()->anchoredPosition.y;
    m.tap(m.planet(0));
    EXPECT_TRUE(m.shown("Level0Panel"));
    // A second trip leaves the title planet where the first one did.
    m.tap("Level0Panel/btnBegin");
    ASSERT_TRUE(m.levels()->cur_level);
    quit();
    m.settle();
    EXPECT_TRUE(m.shown("SelectPanel"));
    EXPECT_FLOAT_EQ(m.at("TitlePanel/planet")->get<eng::RectTransform>()->anchoredPosition.y,
                    planetY);
}

TEST(MenuPilot, ReadingPanelOpensAStoryAndGivesTheSelectScreenBack) {
    Menu m;
    m.toSelect();
    m.tap("SelectPanel/ReadButton");
    m.settle();
    ASSERT_TRUE(m.shown("SelectPanel/ReadPanel"));
    // The reading panel lies inside SelectPanel, so the buttons behind it have to be shut off
    // while it is open.
    EXPECT_FALSE(interactable(m, "SelectPanel/SettingsButton"));
    EXPECT_FALSE(interactable(m, "SelectPanel/ReadPanel/Grid/story-1")); // not reached yet
    // A black tint turns the picture into a plain silhouette, since the tint multiplies the
    // picture's colours.
    EXPECT_EQ(m.at("SelectPanel/ReadPanel/Grid/thumb-1")->get<eng::Image>()->color,
              (eng::Color{0, 0, 0, 1}));
    EXPECT_TRUE(interactable(m, "SelectPanel/ReadPanel/Grid/story-0"));
    // Closed texts are drawn closed: a lock on the planet, faint labels.
    EXPECT_TRUE(m.shown("SelectPanel/ReadPanel/Grid/thumb-1/lock"));
    EXPECT_LT(m.at("SelectPanel/ReadPanel/Grid/story-1/Text")->get<eng::Text>()->color.a, 0.5f);
    EXPECT_EQ(m.at("SelectPanel/ReadPanel/Grid/story-0/Text")->get<eng::Text>()->color.a, 1.0f);
    m.tap("SelectPanel/ReadPanel/Grid/science-0");
    ASSERT_TRUE(m.shown("StoryPanel"));
    // The story panel takes the place of the whole select screen, and only the view for the chosen
    // kind of text is shown.
    EXPECT_FALSE(m.shown("SelectPanel"));
    EXPECT_FALSE(m.shown("StoryPanel/StoryScrollView"));
    auto* label = m.at("StoryPanel/ScienceScrollView/Viewport/Content/ShowText")->get<eng::Text>();
    EXPECT_EQ(label->text, dictfile::Text("levelScience_0"));
    EXPECT_FLOAT_EQ(label->lineSpacing, 1.7f);
    auto* content =
        m.at("StoryPanel/ScienceScrollView/Viewport/Content")->get<eng::RectTransform>();
    // The content's height follows the text plus a margin of 35. A fixed height would cut off long
    // texts or leave empty space to scroll through.
    EXPECT_NEAR(content->size().y, label->preferredHeight() + 35, 0.5f);
    m.settle();
    // The page is longer than its view: a bar shows it, and the wheel over it scrolls it.
    auto* bar = m.at("StoryPanel/ScienceScrollView/Scrollbar")->get<eng::Scrollbar>();
    EXPECT_LT(bar->size, 0.99f);
    m.h().move(m.screenOf("StoryPanel/ScienceScrollView"));
    // Each notch gets its own frame, so that the three are handled one after another.
    for (int notch = 0; notch < 3; ++notch) {
        m.world().input().scroll({0, -1});
        m.h().step();
    }
    // Reading on moves the content up, so its y grows while the bar's value falls.
    EXPECT_GT(content->anchoredPosition.y, 200);
    EXPECT_LT(bar->value, 0.9f);
    // SelectPanel is hidden now, but at() also finds objects that are not active.
    auto* overlay = m.at("SelectPanel/bg")->get<eng::Image>();
    EXPECT_LT(overlay->color.a, 0.01f); // faded for reading
    m.tap("StoryPanel/quitButton");
    EXPECT_FALSE(m.shown("StoryPanel"));
    EXPECT_TRUE(m.shown("SelectPanel"));
    // Leaving a story goes straight to the select screen, not back to the list of texts.
    EXPECT_FALSE(m.shown("SelectPanel/ReadPanel"));
    EXPECT_TRUE(interactable(m, "SelectPanel/SettingsButton"));
    // The select screen gets its dark overlay back, so its buttons stand out of the moon.
    m.settle();
    EXPECT_NEAR(overlay->color.a, 0.333f, 0.01f);
}

TEST(MenuPilot, OnlyTheScienceTextIsSetWithItsWiderLineSpacing) {
    struct Case {
        const char* button;
        const char* view;
        const char* key;
        float spacing; // the story's as authored
    };
    for (Case c : {Case{"science-0", "ScienceScrollView", "levelScience_0", 1.7f},
                   Case{"story-0", "StoryScrollView", "levelStory_0", 1.3f}}) {
        SCOPED_TRACE(c.button);
        // A new menu for each text, so a spacing set for one cannot carry over to the other.
        Menu m;
        m.toSelect();
        m.tap("SelectPanel/ReadButton");
        m.settle();
        m.tap(std::string("SelectPanel/ReadPanel/Grid/") + c.button);
        ASSERT_TRUE(m.shown(std::string("StoryPanel/") + c.view));
        auto* label = m.at(std::string("StoryPanel/") + c.view + "/Viewport/Content/ShowText")
                          ->get<eng::Text>();
        EXPECT_EQ(label->text, dictfile::Text(c.key));
        EXPECT_FLOAT_EQ(label->lineSpacing, c.spacing);
    }
}

// The whole road from the boot screen: the menu with its track, then the first level, and
// back on the menu the release that brought it back opens nothing.
TEST(MenuPilot, FromTheBootScreenToTheFirstLevelAndBack) {
    // Built on the bare harness, because the Menu fixture loads the menu scene itself and would
    // skip the boot screen.
    eng::Harness h(menutest::config());
    game::boot(h.world());
    // The boot screen needs this time before the menu exists; start_0 is checked right after.
    h.run(3.6f);
    game::LevelManager* levels = game::LevelManager::_instance();
    ASSERT_TRUE(levels->start_0);
    h.step();
    EXPECT_EQ(game::AudioManager::_instance()->state, game::AudioManager::kMenuState);
    // Does the work of Menu::screenOf for a world without the fixture: lay out first, then turn
    // the element's centre into screen pixels.
    auto screenOf = [&](const std::string& path) {
        h.world().ui().layout();
        eng::Object* o = levels->start_0->find("MenuCanvas/" + path);
        return h.world().ui().canvasToScreen(o->get<eng::RectTransform>()->worldRect().center());
    };
    // The order is the player's path, each tap opening the screen that holds the next button. The
    // 1.2 seconds after each tap let fades end.
    for (const char* path : {"TitlePanel/TapToStartButton", "StartAnimPanel/btnJump",
                             "SelectPanel/SelectScorllView/Viewport/Content/page-0/planet-0",
                             "Level0Panel/btnBegin"}) {
        h.tap(screenOf(path));
        h.run(1.2f);
    }
    ASSERT_TRUE(levels->cur_level);
    EXPECT_EQ(levels->cur_level->name, "Level_0_1(Clone)");

    // The press goes down where the menu's begin button lies while the menu is hidden, and comes
    // up there once the menu is back. Taken for a click, that release would start a level again.
    eng::Vec2 begin = screenOf("Level0Panel/btnBegin");
    h.press(begin);
    h.step();
    levels->ReturnMainLevel();
    h.release(begin);
    h.step(3);
    EXPECT_TRUE(levels->start_0->activeSelf());
    // Passes whether the old level is already gone or merely switched off.
    EXPECT_FALSE(levels->cur_level && levels->cur_level->activeInScene());
}

TEST(MenuPilot, NoBarrierModeIsStoredAndComesBackOnTheNextRun) {
    // noBarrier is static and outlives the worlds, so the destructor clears it for later tests,
    // also when an ASSERT ends this one early.
    struct Reset {
        ~Reset() { game::ForTest::noBarrier = false; }
    } reset;
    TempDir data;
    {
        Menu m({}, data.str());
        m.toSelect();
        m.tap("SelectPanel/SettingsButton");
        m.tap("SettingsPanel/zone/OptionPanel/NoBarrier");
        EXPECT_TRUE(game::ForTest::noBarrier);
        EXPECT_EQ(m.prefs().getInt("NoBarrier"), 1);
        // Choosing a mode closes the settings by itself, with no back key needed.
        EXPECT_FALSE(m.shown("SettingsPanel"));
        EXPECT_EQ(m.ui()->state, State::Main);
    }
    // Without this the check in the second block would pass on the value left over from the first
    // menu, even if nothing had been stored.
    game::ForTest::noBarrier = false; // a new run starts without it
    {
        Menu m({}, data.str());
        // Checked before any tap: loading the menu is enough to bring the stored mode back.
        EXPECT_TRUE(game::ForTest::noBarrier);
        m.toSelect();
        m.tap("SelectPanel/SettingsButton");
        m.tap("SettingsPanel/zone/OptionPanel/Normal");
        EXPECT_FALSE(game::ForTest::noBarrier);
        // Going back to normal stores a 0 and keeps the key.
        EXPECT_EQ(m.prefs().getInt("NoBarrier"), 0);
    }
}

TEST(MenuPilot, TheEndlessSkyOpensOnceChapterTwoIsOpenAndTheDiaryIsAlwaysThere) {
    // Two stores, one on each side of the limit: at Level_1_2 the button is hidden, at Level_3_1
    // it is shown.
    Menu early([](eng::Preferences& p) { p.setString("maxOpenLevel", "Level_1_2"); });
    early.toSelect();
    EXPECT_FALSE(early.shown("SelectPanel/EndlessButton"));
    early.tap("SelectPanel/SettingsButton");
    EXPECT_TRUE(early.shown("SettingsPanel/zone/OptionPanel/Dairy"));
    EXPECT_TRUE(early.shown("SettingsPanel/zone/OptionPanel/QuitGame"));

    Menu later([](eng::Preferences& p) { p.setString("maxOpenLevel", "Level_3_1"); });
    later.toSelect();
    ASSERT_TRUE(later.shown("SelectPanel/EndlessButton"));
    later.tap("SelectPanel/EndlessButton");
    eng::Object* level = game::LevelManager::_instance()->cur_level.get();
    ASSERT_NE(level, nullptr);
    // The endless sky is opened as a level numbered after the last chapter, 9 following 8.
    EXPECT_EQ(level->name, "Level_9_1(Clone)");
}
