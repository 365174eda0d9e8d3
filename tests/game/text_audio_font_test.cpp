/*
 * Checks that the font manager is created on first request, outlives a scene change, picks its
 * font once for a language, and leaves its fields empty when the font file is missing. Each test
 * writes or borrows a temporary asset folder, starts an engine harness on it, and only then asks
 * for the instance.
 */
#include "game/text_audio/font_manager.h"
#include "shell_assets_test.h"
#include <gtest/gtest.h>

using game::FontManager;

namespace {

struct FontTest : ::testing::Test {
    shelltest::TempAssets assets;
    FontTest() {
        // curLan is static, so a language left by one test would otherwise carry into the next.
        FontManager::curLan.clear();
        assets.write("Font/站酷小薇LOGO体.ttf", "font");
        assets.write("Font/Other.ttf", "other font");
        // This scene holds no FontManager, so the one counted after the change must have survived
        // it.
        assets.write("Scenes/Elsewhere.json", R"({"children": [{"name": "Other"}]})");
    }
};

TEST_F(FontTest, OneInstanceCreatedOnDemandThatSurvivesASceneChange) {
    eng::Harness h(assets.config());
    FontManager* fonts = FontManager::_instance();
    EXPECT_EQ(fonts->object().name, "FontManager");
    EXPECT_EQ(FontManager::_instance(), fonts);
    h.world().loadScene("Elsewhere");
    h.step();
    ASSERT_EQ(h.world().sceneName(), "Elsewhere");
    EXPECT_EQ(FontManager::_instance(), fonts);
    int count = 0;
    h.world().forEachObject([&](eng::Object& o) { count += o.name == "FontManager"; });
    EXPECT_EQ(count, 1);
}

TEST_F(FontTest, ChineseFontChosenOnceForTheLanguageInForce) {
    eng::Harness h(assets.config());
    FontManager* fonts = FontManager::_instance();
    EXPECT_EQ(FontManager::curLan, "CHS");
    ASSERT_TRUE(fonts->curFont);
    EXPECT_EQ(fonts->curFont, fonts->font_chs);
    EXPECT_EQ(fonts->curFont->path, "Font/站酷小薇LOGO体");
    // Both languages name the same file here, so a font of another file shows whether a
    // second call sees the language unchanged and returns.
    auto other = h.world().assets().load<eng::Font>("Font/Other");
    ASSERT_TRUE(other);
    ASSERT_NE(other, fonts->font_chs);
    fonts->curFont = other;
    fonts->SetCurFont();
    EXPECT_EQ(fonts->curFont, other);
}

TEST_F(FontTest, ALaterInstanceStillGetsItsFont) {
    {
        // The first harness is gone before the second starts, yet curLan may still hold its
        // language.
        eng::Harness first(assets.config());
        FontManager::_instance();
    }
    eng::Harness h(assets.config());
    EXPECT_TRUE(FontManager::_instance()->curFont);
}

TEST_F(FontTest, MissingFontLeavesTheFieldsEmpty) {
    shelltest::TempAssets empty;
    eng::Harness h(empty.config());
    FontManager* fonts = FontManager::_instance();
    EXPECT_FALSE(fonts->font_chs);
    EXPECT_FALSE(fonts->curFont);
}

} // namespace
