#pragma once
#include "game/level_ui/story_slideshow.h"

namespace game {

// The opening scene: the pictures one after another, without words, the first time the
// player taps to start.
class PlayStartAnim : public StorySlideshow {
  public:
    static void describe(eng::TypeBuilder<PlayStartAnim>& t);
    void onStarted() override;
};

} // namespace game
