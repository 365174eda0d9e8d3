/*
 * Plays the closing scene as one timeline of captions and picture changes, laid out in full when
 * it starts. Each picture fades out, is swapped while unseen, and fades in again; then the screen
 * turns black for two last lines. The timeline's end and the jump button both lead to finish,
 * which runs its exit once: the ending card if there is one, else the menu. tick names the card to
 * be drawn ahead as soon as the last picture is reached.
 */
#include "game/level_ui/play_final_anim.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level_ui/ending_card.h"
#include "game/shell/draw_ahead.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game {

void PlayFinalAnim::describe(eng::TypeBuilder<PlayFinalAnim>& t) {
    describeShared(t);
}

namespace {
// The closing lines are dictionary texts "finalLine_1" to "finalLine_10", so they follow the
// chosen language.
std::string line(int n) {
    return DicStringMgr::getText("finalLine_" + std::to_string(n));
}
std::string framed(int n) {
    return "\"" + line(n) + "\"";
}
std::string opened(int n) {
    return "\"" + line(n);
}
// Change k starts at 15.5 + 3.5 * k seconds. The last, k = 7, starts at 40, swaps at 41 and is
// fully in at 42, ahead of the black at 43.5.
constexpr float kChangesFrom = 15.5f;
constexpr float kChange = 3.5f;
constexpr int kChanges = 8;
} // namespace

// The label is checked when the callback fires, so a scene without one still runs its timeline.
void PlayFinalAnim::say(float at, std::string text) {
    mySequence.insertCallback(at, guarded([this, text = std::move(text)] {
                                  if (storyText) storyText->text = text;
                              }));
}

void PlayFinalAnim::onStarted() {
    prepare();
    auto font = FontManager::_instance()->curFont;
    if (storyText) storyText->font = font;
    if (midText) midText->font = font;

    eng::Tweener& tw = world().tweens();
    eng::Image* picture = storyImage.get();
    mySequence = tw.chain();
    mySequence.insert(0, tw.fade(animCanvas.get(), 1, 1));
    say(1.5f, framed(1));
    say(3.0f, framed(2));
    say(4.5f, framed(3));
    say(6.0f, "");
    mySequence.insert(6.0f, tw.fade(picture, 0, 1));
    // Placed where the one-second fade-out ends, so the swap is not seen. With the eight changes
    // below, the timeline advances nine times.
    mySequence.insertCallback(7.0f, guarded([this] { advance(false); }));
    mySequence.insert(7.0f, tw.fade(picture, 1, 1));
    say(8.0f, framed(4));
    say(9.5f, opened(5));
    say(11.0f, opened(6));
    say(12.5f, opened(7));
    say(14.0f, opened(8));
    say(kChangesFrom, "");
    for (int k = 0; k < kChanges; ++k) {
        float t = kChangesFrom + kChange * static_cast<float>(k);
        mySequence.insert(t, tw.fade(picture, 0, 1));
        mySequence.insertCallback(t + 1, guarded([this] { advance(false); }));
        mySequence.insert(t + 1, tw.fade(picture, 1, 1));
    }
    mySequence.insert(43.5f, tw.color(blackImage.get(), {0, 0, 0, 1}, 1));
    // The black takes one second from 43.5, so the middle text first appears on a full cover.
    mySequence.insertCallback(44.5f, guarded([this] {
                                  if (midText) midText->text = line(9);
                              }));
    mySequence.insertCallback(46.0f, guarded([this] {
                                  if (midText) midText->text = line(10);
                              }));
    mySequence.insert(47.5f, tw.fade(animCanvas.get(), 0, 1));
    mySequence.insertCallback(48.5f, guarded([this] {
                                  object().setActive(false);
                                  finish();
                              }));
}

// Ends the scene early; finished_ keeps the exit from running again if the timeline's end is still
// reached.
void PlayFinalAnim::ClickBtnJump() {
    world().log().line("点击了");
    StorySlideshow::ClickBtnJump();
    finish();
}

void PlayFinalAnim::finish() {
    if (finished_) return;
    finished_ = true;
    // The ending card beside the scene, when there is one, leads back to the menu on a tap.
    if (EndingCard* ending = endingCard()) {
        ending->Show();
        return;
    }
    ReturnToSelectScreen(object());
}

// With ten sprites, index 8 gives 9 and returns, while index 9 gives 10 and goes on to name the
// card.
void PlayFinalAnim::tick() {
    // From the last picture on the ending card is next. Named every frame, so that names of
    // the menu after it (given while the level plays) do not push it out.
    if (finished_ || static_cast<size_t>(index) + 1 < sprites.size()) return;
    if (EndingCard* card = endingCard()) DrawAheadOf(world(), card->object());
}

// Looks among the children of this object's parent. Null when there is no parent, no child of that
// name or no EndingCard on it, so callers check the result.
EndingCard* PlayFinalAnim::endingCard() {
    eng::Object* parent = object().parent();
    eng::Object* card = parent ? parent->find("EndingCard") : nullptr;
    return card ? card->get<EndingCard>() : nullptr;
}

} // namespace game
