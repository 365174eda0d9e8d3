#pragma once
#include "game/level_ui/story_slideshow.h"
#include <string>

namespace game {

class EndingCard;

// The closing scene: ten pictures with the bedtime story's lines, the black cover with two
// captions, then the menu's select screen.
class PlayFinalAnim : public StorySlideshow {
  public:
    static void describe(eng::TypeBuilder<PlayFinalAnim>& t);
    void onStarted() override;
    void tick() override;
    void ClickBtnJump() override;

  private:
    void say(float at, std::string text);
    void finish();
    // The ending card beside the scene, when there is one.
    EndingCard* endingCard();
    bool finished_ = false;
};

} // namespace game
