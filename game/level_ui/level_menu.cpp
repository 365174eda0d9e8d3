/*
 * Stateless helpers behind the level menus: working out level names, filling the chapter caption,
 * finding the canvas children, and handling the player and music around a pause or an exit.
 * Whatever they find is handed back or used at once, so the controllers own all lasting
 * references.
 */
#include "game/level_ui/level_menu.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/shell/level_name.h"
#include "game/shell/utility.h"
#include "game/text_audio/audio_channel.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game::LevelMenu {

// Chapter and number come from the split name: "Level_3_4" gives "Level_0_5" for a help level and
// "Level_3_5" otherwise. Whether such a level exists is not checked here.
std::string NextName(const std::string& levelName, bool helpLevel) {
    std::vector<std::string> parts = SplitName(levelName);
    if (parts.size() != 3) return {};
    std::optional<int> number = ParseNumber(parts[2]);
    if (!number) return {};
    std::string chapter = helpLevel ? "0" : parts[1];
    return parts[0] + "_" + chapter + "_" + std::to_string(*number + 1);
}

// Unlike NextName it accepts more than three parts and does not parse the number. "Level_2_3"
// looks up "chapter_2" and "chapter_title_3"; a shorter name leaves both labels unchanged.
void SetChapterLan(eng::Text* chapterText, eng::Text* chapterTitleText,
                   const std::string& levelName) {
    std::vector<std::string> parts = SplitName(levelName);
    if (parts.size() < 3) return;
    const auto& font = FontManager::_instance()->curFont;
    if (chapterText) {
        chapterText->text = DicStringMgr::getText("chapter_" + parts[1]);
        chapterText->font = font;
    }
    if (chapterTitleText) {
        chapterTitleText->text = DicStringMgr::getText("chapter_title_" + parts[2]);
        chapterTitleText->font = font;
    }
}

// Without a pause panel the group in the result stays empty, and a label whose path is not on the
// canvas comes back null, so callers must check both.
Parts InitParts(eng::Object& canvas, eng::Object* pausePanel) {
    Utility::InitFadeObj(&canvas);
    Parts parts;
    if (pausePanel) {
        parts.pausePanelCanvasGroup = pausePanel->get<eng::CanvasGroup>();
        Utility::DisableCanvas(parts.pausePanelCanvasGroup.get());
    }
    parts.pauseButton = canvas.find("PauseButton");
    if (eng::Object* badge = canvas.find("GameWinPanel/newDairy")) badge->setActive(false);
    auto label = [&canvas](const char* path) -> eng::Text* {
        eng::Object* o = canvas.find(path);
        return o ? o->get<eng::Text>() : nullptr;
    };
    parts.chapterText = label("BeginText/chapter");
    parts.chapterTitleText = label("BeginText/titleOrder");
    return parts;
}

void ReleasePlayer() {
    eng::World& world = eng::World::current();
    if (eng::Object* player = world.findWithTag(Tags::Player))
        if (auto* move = player->get<PlayerMove>()) move->flyFields.clear();
}

// The click plays even when there is no background track to hold.
void ClickAndHoldMusic(bool hold) {
    AudioManager* audio = AudioManager::_instance();
    audio->PlayClick();
    if (!audio->m_Bg) return;
    if (hold)
        audio->m_Bg->pause();
    else
        audio->m_Bg->unPause();
}

} // namespace game::LevelMenu
