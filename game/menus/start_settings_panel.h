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
// the test switches. Clear save and Unlock ask first on a confirm panel; only its "yes"
// changes the save, and "cancel" or the back key leave everything as it was.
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
    eng::Ref<eng::Object> confirmPanel;

    void findObjects();
    void SettingsButtonDown(const std::string& type);
    void ChangeLanButtonDown(const std::string& type);
    void ClickSettingsButton();
    void ClickOptionsButton();
    void ListenAudioOption();
    void Esc_Setting();
    void InitSettingsStatus();
    void InitNoBarrier();
    // The confirm panel is showing, asking about `pending()`.
    bool Confirming() const;
    const std::string& pending() const { return pending_; }

  private:
    void showPages(bool option, bool about, bool lan);
    void closeSettingsAndRebuild();
    void askFirst(const std::string& action);
    void closeConfirm();
    void confirmed();

    StartUIManager& menu_;
    std::string pending_; // the action the confirm panel asks about
};

} // namespace game
