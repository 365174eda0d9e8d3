/*
 * Fades in an ending card, opens it to a tap after a delay, and leaves for the select screen. Show
 * starts the sequence and Leave ends it; each has a flag that lets it act once.
 */
#include "game/level_ui/ending_card.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"
#include "game/menus/select_screen_hooks.h"
#include "game/shell/level_manager.h"
#include "game/shell/save.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void EndingCard::describe(eng::TypeBuilder<EndingCard>& t) {
    t.field("group", &EndingCard::group)
        .field("tapButton", &EndingCard::tapButton)
        .field("tapAfter", &EndingCard::tapAfter);
}

void EndingCard::onCreated() {
    // The card's own group and full-screen button, unless others are named.
    if (!group) group = object().get<eng::CanvasGroup>();
    if (!tapButton) tapButton = object().get<eng::Button>();
    if (tapButton) {
        // Blocks taps until Arrive has waited, so the card cannot be dismissed as it appears.
        tapButton->interactable = false;
        tapButton->onClick.addListener(this, [this] { Leave(); });
    }
}

bool EndingCard::Show() {
    if (shown_) return false;
    shown_ = true;
    // The object is activated before its sequence starts on it.
    object().setActive(true);
    startSequence(Arrive());
    return true;
}

eng::Task EndingCard::Arrive() {
    if (group) {
        group->alpha = 0;
        world().tweens().fade(group.get(), 1, 1);
    }
    // The wait runs beside the fade, so tapAfter counts from the start of the card, not from the
    // end of the fade.
    co_await eng::seconds(tapAfter);
    if (tapButton) tapButton->interactable = true;
}

void EndingCard::Leave() {
    if (left_) return;
    left_ = true;
    if (AudioManager* audio = AudioManager::_instance()) audio->PlayClick();
    ReturnToSelectScreen(object());
}

void ReturnToSelectScreen(eng::Object& owner) {
    // The scenes play inside the last word level: the menu comes back on its select screen.
    Save::_instance()->SaveBackState();
    LevelManager* levels = LevelManager::_instance();
    // The return is made only when the owner stands in the level now open; otherwise just the
    // select screen is asked for.
    if (levels->cur_level && owner.root() == levels->cur_level.get()) levels->ReturnMainLevel();
    if (SelectScreenHooks::ImmediatelyShowSelectUI) SelectScreenHooks::ImmediatelyShowSelectUI();
}

} // namespace game
