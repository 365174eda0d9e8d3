/*
 * Checks the helpers for reading text data, switching panels off after a wait, cloning the fade
 * overlay, and showing or hiding a CanvasGroup. The timed helpers do their work over frames, so
 * cases start them and then step the harness. PanelTest keeps one panel whose group the cases set
 * to a starting state before calling ShowCanvas or DisableCanvas.
 */
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "game/shell/utility.h"
#include "shell_assets_test.h"
#include <gtest/gtest.h>

using game::Utility;

namespace {

// Empty, because it is needed only as the behaviour on which a sequence can be started.
struct Runner : eng::Behaviour {};
// The comma expression registers Runner while static objects are initialised, before a test adds
// one; the resulting bool itself is not used.
[[maybe_unused]] const bool kRunnerKnown =
    (eng::Registry::get().add<Runner>("UtilityRunner"), true);

TEST(Utility, LoadTextReadsTheExcelDataFolderAndLogsAMissingFile) {
    shelltest::TempAssets assets;
    assets.write("ExcelData/notes.json", "[1, 2]");
    eng::Harness h(assets.config());
    EXPECT_EQ(Utility::loadText("notes"), "[1, 2]");
    EXPECT_FALSE(h.logged("error in loadText file: notes"));
    EXPECT_EQ(Utility::loadText("dic_string"), std::nullopt);
    EXPECT_TRUE(h.logged("error in loadText file: dic_string"));
}

TEST(Utility, InactivePanelSwitchesOffAfterItsWaitInScaledTime) {
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        shelltest::TempAssets assets;
        eng::Harness h(assets.config());
        h.world().time().timeScale = scale;
        eng::Object* panel = h.world().create("Panel");
        auto* runner = h.world().create("Runner")->add<Runner>();
        runner->startSequence(Utility::InactivePanel(panel, 0.5f));
        // The same bracket around the 0.5 s wait, on at 0.45 s and off by 0.55 s, holds at each
        // scale, so the wait and h.run must count the same kind of seconds.
        h.run(0.45f);
        EXPECT_TRUE(panel->activeSelf()) << scale;
        h.run(0.1f);
        EXPECT_FALSE(panel->activeSelf()) << scale;
    }
}

TEST(Utility, InitFadeObjClonesTheOverlayUnderTheNode) {
    shelltest::TempAssets assets;
    assets.write("EffectPrefabs/FadePanel.json", R"({"name": "FadePanel"})");
    eng::Harness h(assets.config());
    eng::Object* canvas = h.world().create("Canvas");
    eng::Object* fade = Utility::InitFadeObj(canvas);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->parent(), canvas);
    EXPECT_EQ(fade->name, "FadePanel(Clone)");
}

} // namespace

namespace {

struct PanelTest : ::testing::Test {
    shelltest::TempAssets assets;
    eng::Harness h{assets.config()};
    // Points to a component of the world in h, so it is valid only as long as the panel exists.
    eng::CanvasGroup* group;
    PanelTest() {
        eng::Object* panel = h.world().create("Panel");
        panel->add<eng::Canvas>();
        group = panel->add<eng::CanvasGroup>();
    }
    void hidden() {
        group->alpha = 0;
        group->interactable = group->blocksRaycasts = false;
        group->object().setActive(false);
    }
};

TEST_F(PanelTest, ShowAtOnceMakesAHiddenPanelVisibleAndClickable) {
    hidden();
    Utility::ShowCanvas(group, 0);
    // No frame is stepped: with a duration of 0 everything must be set when the call returns.
    EXPECT_TRUE(group->object().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(PanelTest, ShowFadesFromTheAlphaItHas) {
    group->alpha = 0.5f;
    Utility::ShowCanvas(group, 1);
    // Keeps the smallest alpha seen, since a fade that restarted from 0 could have climbed back by
    // the last frame.
    float lowest = 1;
    for (int i = 0; i < 30; ++i) {
        h.step();
        lowest = std::min(lowest, group->alpha);
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LT(group->alpha, 1.0f);
    h.run(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(PanelTest, DisableThenShowFadesInFromNothingOverOneSecond) {
    Utility::DisableCanvas(group);
    EXPECT_FALSE(group->object().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    Utility::ShowCanvas(group, 1);
    // DisableCanvas left alpha at 0, so one frame of a one-second fade gives a small value above
    // it.
    h.step();
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 0.1f);
    h.run(0.5f);
    EXPECT_GT(group->alpha, 0.5f);
    EXPECT_LT(group->alpha, 1);
    h.run(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(PanelTest, FadeStandsStillWhileTimeDoes) {
    hidden();
    Utility::ShowCanvas(group, 1);
    // Time is stopped only after the fade has begun, so it is the running fade that must hold at
    // 0.
    h.world().time().timeScale = 0;
    h.step(60);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(PanelTest, NoGroupDoesNothing) {
    Utility::ShowCanvas(nullptr, 1);
    Utility::DisableCanvas(nullptr);
    h.step();
    // The fixture's own panel must be untouched by calls that were given no group.
    EXPECT_TRUE(group->object().activeSelf());
}

} // namespace
