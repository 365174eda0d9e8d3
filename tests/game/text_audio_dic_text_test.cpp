/*
 * Checks that a DicText component fills the Text beside it with the dictionary entry for its key
 * and the current font each time its object is activated.
 */
#include "engine/ui/text.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/dic_text.h"
#include "game/text_audio/font_manager.h"
#include "shell_assets_test.h"
#include <gtest/gtest.h>

namespace {

TEST(DicText, LabelTakesTheTextAndTheCurrentFontWhenShown) {
    shelltest::TempAssets assets;
    assets.write("ExcelData/dic_string.json",
                 R"([{"MainKey": "ui_go", "CHS": "出发", "EN": "Go"}])");
    assets.write("Font/站酷小薇LOGO体.ttf", "font");
    // The dictionary is static and outlives a world, so entries from other tests are dropped
    // first.
    game::DicStringMgr::stringMap.clear();
    game::DicStringMgr::readFor.clear();
    eng::Harness h(assets.config());
    eng::Object* o = h.world().create("Label");
    // Kept inactive until the key is set, because activation triggers the look-up.
    o->setActive(false);
    auto* label = o->add<eng::Text>();
    o->add<game::DicText>()->key = "ui_go";
    o->setActive(true);
    EXPECT_EQ(label->text, "出发");
    EXPECT_EQ(label->font, game::FontManager::_instance()->curFont);
    EXPECT_TRUE(label->font);

    // The new key shows only after the object is switched off and on.
    o->get<game::DicText>()->key = "ui_nothing";
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(label->text, "@_ ui_nothing");
    game::DicStringMgr::stringMap.clear();
    game::DicStringMgr::readFor.clear();
}

} // namespace
