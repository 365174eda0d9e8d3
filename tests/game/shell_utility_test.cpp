#include "game/shell/utility.h"
#include "shell_assets_test.h"
#include <gtest/gtest.h>

using game::Utility;

namespace {

struct Runner : eng::Behaviour {};

TEST(Utility, LoadTextReadsTheExcelDataFolderAndLogsAMissingFile) {
    shelltest::TempAssets assets;
    assets.write("ExcelData/notes.json", "[1, 2]");
    eng::Harness h(assets.config());
    EXPECT_EQ(Utility::loadText("notes"), "[1, 2]");
    EXPECT_FALSE(h.logged("error in loadText file: notes"));
    EXPECT_EQ(Utility::loadText("dic_string"), std::nullopt);
    EXPECT_TRUE(h.logged("error in loadText file: dic_string"));
}

TEST(Utility, InactivePanelSwitchesOffAfterItsWait) {
    shelltest::TempAssets assets;
    eng::Harness h(assets.config());
    eng::Object* panel = h.world().create("Panel");
    auto* runner = h.world().create("Runner")->add<Runner>();
    runner->startSequence(Utility::InactivePanel(panel, 0.5f));
    h.run(0.45f);
    EXPECT_TRUE(panel->activeSelf());
    h.run(0.1f);
    EXPECT_FALSE(panel->activeSelf());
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
