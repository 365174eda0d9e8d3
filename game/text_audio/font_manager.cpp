#include "game/text_audio/font_manager.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/shell/main_container.h"
#include "game/text_audio/dic_string_mgr.h"

namespace game {

void FontManager::describe(eng::TypeBuilder<FontManager>& t) {
    t.field("font_en", &FontManager::font_en)
        .field("font_chs", &FontManager::font_chs)
        .field("curFont", &FontManager::curFont)
        .method("PreLoadFonts", &FontManager::PreLoadFonts)
        .method("SetCurFont", &FontManager::SetCurFont)
        .method("Init", &FontManager::Init);
}

void FontManager::onCreated() {
    claimInstance();
    PreLoadFonts();
    SetCurFont();
}

void FontManager::PreLoadFonts() {
    std::string folder = MainContainer::FontFolder;
    font_en = world().assets().load<eng::Font>(folder + MainContainer::font_en);
    font_chs = world().assets().load<eng::Font>(folder + MainContainer::font_chs);
}

void FontManager::SetCurFont() {
    std::string lan = DicStringMgr::getLanSorts();
    // curLan is shared by every FontManager of the process; a later instance (a new world)
    // still has to pick its own font.
    if (lan == curLan && curFont) return;
    curLan = lan;
    curFont = lan == MainContainer::EN ? font_en : font_chs;
}

void FontManager::Init() {
    PreLoadFonts();
    SetCurFont();
}

} // namespace game
