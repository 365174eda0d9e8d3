// The opening and the closing picture scenes on their own canvas: their timings, the closing
// lines, and the skip button pressed at the first and at the last picture.
#include "game/game.h"
#include "game/level_ui/ending_card.h"
#include "game/level_ui/play_final_anim.h"
#include "game/level_ui/play_start_anim.h"
#include "game/menus/select_screen_hooks.h"
#include "game/shell/language_policy.h"
#include "game/shell/level_manager.h"
#include "game/shell/main_container.h"
#include "game/text_audio/dic_string_mgr.h"
#include "story_fixture.h"
#include <gtest/gtest.h>

namespace {

// Plays the opening and closing picture scenes on a bare canvas, without a level around them, and
// checks what they show at given seconds. SceneWorld spawns one panel template, switches it on,
// fetches its scene component and runs one frame, so a test starts with the scene already going.
// The tests then move the world's clock to just before or just after an event and read the picture
// index, the texts or the fade. Tests of the way out also install a select-screen hook that counts
// calls, and clear it before their counter goes away.
template <class Scene> struct SceneWorld {
    // `more` adds siblings after the panel (JSON objects, comma first); `lan` is the language
    // chosen before the scene starts.
    explicit SceneWorld(const char* panel, const std::string& more = "",
                        const std::string& lan = "") {
        if (!lan.empty()) lw.world().prefs().setString(game::MainContainer::lan, lan);
        root = lw.spawn(
            std::string(R"({"name": "Show", "components": [{"type": "Canvas", "sortingOrder": 50}],
            "children": [{"include": "Templates/)") +
            panel + R"("})" + more + "]}");
        this->panel = root->find(panel);
        // The parameter hides the member of the same name, so this-> is needed to reach it. It
        // also makes the expression depend on the template argument, which is why the call below
        // needs the word "template".
        this->panel->setActive(true);
        scene = this->panel->template get<Scene>();
        lw.step();
    }
    float alpha() { return scene->animCanvas->alpha; }
    // Presses without adding frames, so a test can check what the click does by itself.
    void skip() { lw.h().tap(pilot.screenOf(scene->btnJump->object())); }

    leveltest::LevelWorld lw;
    storytest::WordPilot pilot{lw};
    eng::Object* root = nullptr;
    eng::Object* panel = nullptr;
    Scene* scene = nullptr;
};

// Pictures 1 to 5 come in at 2, 5, 8, 11 and 14 seconds. The clock stands at about 2.05 for the
// first check and 5.05 for the second, just past each change. The panel is still up at 17.4 and
// gone at 17.7, which encloses the end at 17.5.
TEST(OpeningScene, SixPicturesLastSeventeenAndAHalfSeconds) {
    SceneWorld<game::PlayStartAnim> s("StartAnimPanel");
    ASSERT_EQ(s.scene->sprites.size(), 6u);
    EXPECT_EQ(s.scene->storyImage->sprite, s.scene->sprites[0]);
    s.lw.run(1.05f);
    EXPECT_NEAR(s.alpha(), 1, 0.01f);
    // Picture k comes in 1.5 + 3(k - 1) + 0.5 seconds after the start.
    s.lw.run(1.5f - 1.05f + 0.55f);
    EXPECT_EQ(s.scene->index, 1);
    s.lw.run(3);
    EXPECT_EQ(s.scene->index, 2);
    // Runs the difference to an absolute time, so the frames rounded off in earlier runs do not
    // add up.
    s.lw.run(17.4f - s.lw.world().time().time);
    EXPECT_EQ(s.scene->index, 5);
    EXPECT_TRUE(s.panel->activeSelf());
    s.lw.run(0.3f);
    EXPECT_FALSE(s.panel->activeSelf());
}

TEST(OpeningScene, SkipAtTheFirstAndAtTheLastPicture) {
    // 0.3 falls inside the first fade-in, at picture 0; 16 comes after the last change at 14
    // seconds, at picture 5.
    for (float at : {0.3f, 16.0f}) {
        SceneWorld<game::PlayStartAnim> s("StartAnimPanel");
        s.lw.run(at);
        int shown = s.scene->index;
        s.skip();
        // The button locks in the click itself, so a second press during the fade has nothing to
        // act on.
        EXPECT_FALSE(s.scene->btnJump->interactable);
        s.lw.run(1.05f);
        EXPECT_FALSE(s.panel->activeSelf()) << "skipped at " << at;
        EXPECT_EQ(s.scene->index, shown) << "the scene goes no further";
        // Shown again later, it does not start over.
        s.panel->setActive(true);
        // Longer than the three seconds between pictures, so a sequence that started over would
        // show in the index.
        s.lw.run(4);
        EXPECT_EQ(s.scene->index, shown);
    }
}

TEST(ClosingScene, LinesAtTheirTimesWithTheirQuoteMarks) {
    SceneWorld<game::PlayFinalAnim> s("FinalAnimPanel");
    ASSERT_EQ(s.scene->sprites.size(), 10u);
    struct Line {
        float at;
        std::string text;
    };
    // Each time is a tenth of a second after the change it checks. The empty texts at 6.1 and 15.6
    // check that the line before is cleared and does not stay up. Quote marks are part of the
    // comparison.
    const Line lines[] = {
        {1.6f, "\"公主一挨着纺锤即倒在了地上。\""},
        {3.1f, "\"诅咒成真，她的整个王国也同她一起进入了梦乡。\""},
        {4.6f, "\"城堡外长满了篱笆，谁也进不去。\""},
        {6.1f, ""},
        {8.1f, "\"爸爸，王子真的会找到公主吗！\""},
        {9.6f, "\"当然会呀。"},
        {11.1f, "\"那我要是走丢了，爸爸会来找我吗！"},
        {12.6f, "\"当然会呀。"},
        {14.1f, "\"那如果爸爸在天上走丢的话，我也会去找你的！"},
        {15.6f, ""},
    };
    for (const Line& line : lines) {
        s.lw.run(line.at - static_cast<float>(s.lw.world().time().time));
        EXPECT_EQ(s.scene->storyText->text, line.text) << "at " << line.at;
    }
    // Just before the screen goes dark: the last picture is up and the black cover is still almost
    // clear. At 44.6 the cover is opaque and carries the first caption, which repeats a spoken
    // line without its quote marks; the next one stands at 46.1.
    s.lw.run(43.4f - static_cast<float>(s.lw.world().time().time));
    EXPECT_EQ(s.scene->index, 9);
    EXPECT_LT(s.scene->blackImage->color.a, 0.1f);
    s.lw.run(1.2f);
    EXPECT_EQ(s.scene->midText->text, "诅咒成真，她的整个王国也同她一起进入了梦乡。");
    EXPECT_NEAR(s.scene->blackImage->color.a, 1, 0.01f);
    s.lw.run(1.5f);
    EXPECT_EQ(s.scene->midText->text, "城堡外长满了篱笆，谁也进不去。");
    int shown = 0;
    // Installed late on purpose: it counts just the call at the end, which falls between 48.4 and
    // 48.6 seconds.
    game::SelectScreenHooks::ImmediatelyShowSelectUI = [&] { ++shown; };
    s.lw.run(48.4f - static_cast<float>(s.lw.world().time().time));
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_EQ(shown, 0);
    s.lw.run(0.2f);
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(shown, 1);
    game::SelectScreenHooks::ImmediatelyShowSelectUI = nullptr;
}

TEST(ClosingScene, SkipShowsTheSelectScreenAtOnceAndNoFurtherLine) {
    // Before the first line, among the pictures after the last spoken line, and while the screen
    // goes dark for the captions.
    for (float at : {0.3f, 20.0f, 44.0f}) {
        SceneWorld<game::PlayFinalAnim> s("FinalAnimPanel");
        int shown = 0;
        game::SelectScreenHooks::ImmediatelyShowSelectUI = [&] { ++shown; };
        s.lw.run(at);
        // What stands on screen at the click is kept, because the skip has to freeze it: neither
        // texts nor picture may change during the fade.
        std::string line = s.scene->storyText->text, caption = s.scene->midText->text;
        int picture = s.scene->index;
        s.skip();
        // Without an ending card on the canvas, the select screen is asked for in the click, not
        // after the fade.
        EXPECT_EQ(shown, 1) << "at the click, skipped at " << at;
        EXPECT_TRUE(s.lw.h().logged("点击了"));
        // From 44 seconds this runs past the scene's own end at about 48.5, so the count checked
        // below also shows that the ending does not call the hook a second time.
        s.lw.run(8);
        EXPECT_FALSE(s.panel->activeSelf());
        EXPECT_EQ(s.scene->storyText->text, line);
        EXPECT_EQ(s.scene->midText->text, caption);
        EXPECT_EQ(s.scene->index, picture);
        EXPECT_EQ(shown, 1);
        game::SelectScreenHooks::ImmediatelyShowSelectUI = nullptr;
    }
}

TEST(ClosingScene, LinesFollowTheChosenLanguage) {
    // The inner block destroys the world before English is switched off again, so the scene never
    // runs under a changed rule.
    game::AllowEnglish(true);
    {
        SceneWorld<game::PlayFinalAnim> en("FinalAnimPanel", "", game::MainContainer::EN);
        en.lw.run(1.6f);
        EXPECT_EQ(en.scene->storyText->text,
                  "\"The moment the princess touched the spindle, she fell to the floor.\"");
        // Brings the clock to 9.6 seconds, where the table of the Chinese lines has its sixth
        // entry.
        en.lw.run(8);
        EXPECT_EQ(en.scene->storyText->text, "\"Of course he will.");
    }
    game::AllowEnglish(false);
}

// The same panel with an ending card beside it. Both ways out, the skip and the natural end, have
// to show the card and hold the select screen back until the card is tapped.
TEST(ClosingScene, EndsOnTheEndingCardThatATapLeaves) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played to its end");
        SceneWorld<game::PlayFinalAnim> s("FinalAnimPanel",
                                          R"(, {"include": "Templates/EndingCard"})");
        int shown = 0;
        game::SelectScreenHooks::ImmediatelyShowSelectUI = [&] { ++shown; };
        eng::Object* card = s.root->find("EndingCard");
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->activeSelf());
        if (skip) {
            s.lw.run(5);
            s.skip();
        } else {
            // Just past the scene's end at about 48.5 seconds.
            s.lw.run(48.6f);
        }
        s.lw.step();
        ASSERT_TRUE(card->activeInScene());
        EXPECT_EQ(shown, 0) << "the card comes before the select screen";
        for (auto [part, key] : {std::pair{"Title", "endCard_title"},
                                 {"Letter", "endCard_letter"},
                                 {"PlanetsLabel", "endCard_planets"},
                                 {"Tap", "endCard_tap"}})
            EXPECT_EQ(card->find(part)->get<eng::Text>()->text, game::DicStringMgr::getText(key));
        EXPECT_EQ(card->find("Planets")->children().size(), 9u);
        // A tap at once, meant for the scene, does not skip the card.
        s.lw.h().tap(s.pilot.screenOf(*card));
        s.lw.step(2);
        EXPECT_EQ(shown, 0);
        // After two seconds the card accepts a tap, and that tap calls the hook once.
        s.lw.run(2);
        s.lw.h().tap(s.pilot.screenOf(*card));
        s.lw.step(2);
        EXPECT_EQ(shown, 1);
        game::SelectScreenHooks::ImmediatelyShowSelectUI = nullptr;
    }
}

TEST(StoryPictures, CoverTheScreenWithoutStretchingFromFourThreeToTwentyOneNine) {
    // 4:3, 16:9 and 21:9.
    for (eng::Vec2 screen : {eng::Vec2{1024, 768}, eng::Vec2{1280, 720}, eng::Vec2{2520, 1080}}) {
        SceneWorld<game::PlayStartAnim> s("StartAnimPanel");
        s.lw.world().setScreenSize(screen);
        s.lw.step(2);
        auto* rect = s.scene->storyImage->rectTransform();
        eng::Rect r = rect->worldRect();
        // Measured in canvas units, like worldRect(), not in screen pixels. The picture may reach
        // past the canvas on any side but may not leave a gap of more than half a unit.
        eng::Vec2 canvas = s.lw.world().ui().canvasSize();
        EXPECT_LE(r.min().x, 0.5f);
        EXPECT_LE(r.min().y, 0.5f);
        EXPECT_GE(r.max().x, canvas.x - 0.5f);
        EXPECT_GE(r.max().y, canvas.y - 0.5f);
        const auto& sprite = *s.scene->storyImage->sprite;
        // Keeping the sprite's own ratio while covering the canvas means the surplus is cut off at
        // the edges instead of squeezed in.
        EXPECT_NEAR(r.width / r.height,
                    static_cast<float>(sprite.width) / static_cast<float>(sprite.height), 0.01f)
            << screen.x << "x" << screen.y;
    }
}

} // namespace

namespace {

TEST(OpeningScene, StartsByNameForALookWithoutTheMenu) {
    leveltest::LevelWorld lw;
    EXPECT_TRUE(game::levelExists("StartAnimPanel"));
    ASSERT_TRUE(game::startLevel(lw.world(), "StartAnimPanel"));
    lw.step();
    auto* scene = lw.world().findObjectOfType<game::PlayStartAnim>();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->object().activeInScene());
    EXPECT_FALSE(game::LevelManager::_instance()->start_0->activeSelf());
    // Past the scene's 17.5 seconds, so it has to have closed itself without a menu to return to.
    lw.run(18);
    EXPECT_FALSE(scene->object().activeSelf());
}

} // namespace
