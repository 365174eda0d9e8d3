/*
 * Adds the behaviours of word levels, story scenes and the diary to the engine's registry, once
 * per run however often it is called.
 */
#include "game/level_ui/story_types.h"
#include "engine/assets/fields.h"
#include "game/level_ui/cover_picture.h"
#include "game/level_ui/drag_text.h"
#include "game/level_ui/play_final_anim.h"
#include "game/level_ui/play_start_anim.h"
#include "game/level_ui/sort_manager.h"
#include "game/level_ui/text_collider.h"
#include "game/level_ui/text_level_ui_manager.h"
#include "game/menus/dairy_manager.h"

namespace game {

void registerStoryTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // The strings are the names the types are registered under; they are separate from the class
    // names and do not follow when a class is renamed.
    eng::Registry& r = eng::Registry::get();

    // Word levels.
    r.add<DragText>("DragText");
    r.add<TextCollider>("TextCollider");
    r.add<SortManager>("SortManager");
    r.add<TextLevelUIManager>("TextLevelUIManager");

    // Story scenes.
    r.add<PlayStartAnim>("PlayStartAnim");
    r.add<PlayFinalAnim>("PlayFinalAnim");
    r.add<CoverPicture>("CoverPicture");

    // The diary.
    r.add<DairyManager>("DairyManager");
}

} // namespace game
