#pragma once
#include "engine/base/ref.h"
#include <string>

namespace eng {
class CanvasGroup;
class Object;
class Text;
} // namespace eng

namespace game {

// What the level-menu controllers of help and collect levels share.
namespace LevelMenu {

// Each frame adds one step to a controller's back-key counter; a release counts once the
// counter is above the limit, so the 30th frame after the last honoured press is the first.
constexpr float kGuardStep = 0.016666668f;
constexpr float kGuardLimit = 0.5f;

// The next level's name: in chapter 0 for a help level, in the same chapter otherwise
// ("Level_0_2" gives "Level_0_3", "Level_5_3" gives "Level_5_4"). Empty for a name that is
// not "prefix_chapter_number".
std::string NextName(const std::string& levelName, bool helpLevel);

// The chapter caption of a level: "chapter_" + chapter and "chapter_title_" + number, in the
// current font. Missing labels are skipped.
void SetChapterLan(eng::Text* chapterText, eng::Text* chapterTitleText,
                   const std::string& levelName);

// The canvas children every level menu finds at initialisation: the fade-in overlay is cloned,
// the pause panel hidden, the diary badge of the win panel hidden.
struct Parts {
    eng::Ref<eng::CanvasGroup> pausePanelCanvasGroup;
    eng::Ref<eng::Object> pauseButton;
    eng::Ref<eng::Text> chapterText;
    eng::Ref<eng::Text> chapterTitleText;
};
Parts InitParts(eng::Object& canvas, eng::Object* pausePanel);

// The click of a level menu's back-key step, with the music held (the pause panel opens) or
// let go again.
void ClickAndHoldMusic(bool hold);

// The player's gravity fields go, so nothing pulls it while the level is left.
void ReleasePlayer();

} // namespace LevelMenu

} // namespace game
