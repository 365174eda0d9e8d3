#include "game/level_ui/play_final_anim.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/menus/select_screen_hooks.h"
#include "game/shell/level_manager.h"
#include "game/shell/save.h"
#include "game/text_audio/font_manager.h"

namespace game {

void PlayFinalAnim::describe(eng::TypeBuilder<PlayFinalAnim>& t) {
    describeShared(t);
}

namespace {
std::string framed(const char* line) {
    return std::string("\"") + line + "\"";
}
std::string opened(const char* line) {
    return std::string("\"") + line;
}
constexpr float kChangesFrom = 15.5f;
constexpr float kChange = 3.5f;
constexpr int kChanges = 8;
} // namespace

void PlayFinalAnim::say(float at, std::string line) {
    mySequence.insertCallback(at, guarded([this, line = std::move(line)] {
                                  if (storyText) storyText->text = line;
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
    say(1.5f, framed("公主一挨着纺锤即倒在了地上。"));
    say(3.0f, framed("诅咒成真，她的整个王国也同她一起进入了梦乡。"));
    say(4.5f, framed("城堡外长满了篱笆，谁也进不去。"));
    say(6.0f, "");
    mySequence.insert(6.0f, tw.fade(picture, 0, 1));
    mySequence.insertCallback(7.0f, guarded([this] { advance(false); }));
    mySequence.insert(7.0f, tw.fade(picture, 1, 1));
    say(8.0f, framed("爸爸，王子真的会找到公主吗！"));
    say(9.5f, opened("当然会呀。"));
    say(11.0f, opened("那我要是走丢了，爸爸会来找我吗！"));
    say(12.5f, opened("当然会呀。"));
    say(14.0f, opened("那如果爸爸在天上走丢的话，我也会去找你的！"));
    say(kChangesFrom, "");
    for (int k = 0; k < kChanges; ++k) {
        float t = kChangesFrom + kChange * static_cast<float>(k);
        mySequence.insert(t, tw.fade(picture, 0, 1));
        mySequence.insertCallback(t + 1, guarded([this] { advance(false); }));
        mySequence.insert(t + 1, tw.fade(picture, 1, 1));
    }
    mySequence.insert(43.5f, tw.color(blackImage.get(), {0, 0, 0, 1}, 1));
    mySequence.insertCallback(44.5f, guarded([this] {
                                  if (midText)
                                      midText->text =
                                          "诅咒成真，她的整个王国也同她一起进入了梦乡。";
                              }));
    mySequence.insertCallback(46.0f, guarded([this] {
                                  if (midText) midText->text = "城堡外长满了篱笆，谁也进不去。";
                              }));
    mySequence.insert(47.5f, tw.fade(animCanvas.get(), 0, 1));
    mySequence.insertCallback(48.5f, guarded([this] {
                                  object().setActive(false);
                                  finish();
                              }));
}

void PlayFinalAnim::ClickBtnJump() {
    world().log().line("点击了");
    StorySlideshow::ClickBtnJump();
    finish();
}

void PlayFinalAnim::finish() {
    if (finished_) return;
    finished_ = true;
    // The scene plays inside the last word level: the menu comes back on its select screen.
    Save::_instance()->SaveBackState();
    LevelManager* levels = LevelManager::_instance();
    if (levels->cur_level && object().root() == levels->cur_level.get()) levels->ReturnMainLevel();
    if (SelectScreenHooks::ImmediatelyShowSelectUI) SelectScreenHooks::ImmediatelyShowSelectUI();
}

} // namespace game
