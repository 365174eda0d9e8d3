#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <string>
#include <vector>

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace eng

namespace game {

// A button that opens the shared reading panel "StoryPanel" with a planet picture and one long
// text. Its name is its kind and a number: "story-<n>" shows "levelStory_<n>", "science-<n>"
// shows "levelScience_<n>".
class TextShow : public eng::Behaviour {
  public:
    eng::Ref<eng::Image> bg;
    eng::Ref<eng::Button> thisButton;
    eng::Ref<eng::Object> storyPanel;
    eng::Ref<eng::CanvasGroup> storyCanvas;
    eng::Ref<eng::CanvasGroup> selectCanvas;
    eng::Ref<eng::CanvasGroup> optionCanvas;
    eng::Ref<eng::Button> quitButton;
    eng::Ref<eng::Image> planetImage;
    eng::Ref<eng::Object> storyScrollView;
    eng::Ref<eng::Object> scienceScrollView;
    eng::Ref<eng::Text> showText;
    std::vector<std::string> strs;
    float offsetY = 35;
    eng::Ref<eng::Button> settingsButton;

    void OnClickStoryShow();
    void OnClickStoryQuit();
    void SetPlanetImage();
    void SetScrollView();
    void ExpandContent();
    void InitShowText();

    void onCreated() override;

  private:
    float bgAlpha_ = 0; // the select screen's overlay as authored, given back on closing
};

} // namespace game
