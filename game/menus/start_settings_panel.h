#pragma once
#include "engine/base/ref.h"
#include <string>

namespace eng {
class Image;
class Object;
class Slider;
class Text;
class Toggle;
} // namespace eng

namespace game {

class StartUIManager;

// The settings panel of the menu controller: sound, language, the diary, the about page and
// the test switches.
class StartSettingsPanel {
  public:
    explicit StartSettingsPanel(StartUIManager& menu) : menu_(menu) {}
    StartSettingsPanel(const StartSettingsPanel&) = delete; // it belongs to its own menu

    eng::Ref<eng::Object> settingsPanel, optionPanel;
    eng::Ref<eng::Toggle> optionToggle, aboutToggle, lanToggle;
    eng::Ref<eng::Slider> bgmSlider, music_effectSlider;
    eng::Ref<eng::Image> bgmFillImage, music_effectFillImage;
    eng::Ref<eng::Text> musicText, soundText, quitText, nameText;
    eng::Ref<eng::Object> AboutScrollView, LanScrollView, lanBox;

    void findObjects();
    void SettingsButtonDown(const std::string& type);
    void ChangeLanButtonDown(const std::string& type);
    void ClickSettingsButton();
    void ClickOptionsButton();
    void ListenAudioOption();
    void Esc_Setting();
    void InitSettingsStatus();
    void InitNoBarrier();

  private:
    void showPages(bool option, bool about, bool lan);
    void closeSettingsAndRebuild();

    StartUIManager& menu_;
};

} // namespace game
