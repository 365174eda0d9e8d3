#pragma once
#include "engine/base/ref.h"
#include "engine/base/sequence.h"
#include <string>

namespace eng {
class Button;
class CanvasGroup;
class Object;
class Text;
} // namespace eng

namespace game {

class PageView;
class StartUIManager;

// The main menu flow of the menu controller: the title screen, the select screen, the
// opening-scene panel, the reading list and the quit prompt.
class StartTitlePanel {
  public:
    explicit StartTitlePanel(StartUIManager& menu) : menu_(menu) {}
    StartTitlePanel(const StartTitlePanel&) = delete; // it belongs to its own menu

    eng::Ref<eng::Object> titlePanel;
    eng::Ref<eng::CanvasGroup> titleCanvas;
    eng::Ref<eng::Object> titleTextImage;
    eng::Ref<eng::Object> titlePlanet;
    eng::Ref<eng::Text> tapText;
    eng::Ref<eng::Button> tapButton;
    eng::Ref<eng::Object> selectPanel;
    eng::Ref<eng::CanvasGroup> SelectCanvas;
    eng::Ref<PageView> selectScroll;
    eng::Ref<eng::Object> startAnimPanel;
    eng::Ref<eng::Text> skipText;
    eng::Ref<eng::Object> ensurePanel;
    eng::Ref<eng::CanvasGroup> ensureCanvas;
    eng::Ref<eng::Text> ensureText, yesText, noText;
    eng::Ref<eng::Object> storyPanel;
    eng::Ref<eng::CanvasGroup> storyCanvas;

    void findObjects();
    void InitTitlePanelStatus();
    void TapToStart(const std::string& name);
    void EnsureButtonDown(const std::string& type);
    void ShowSelectUI();
    void ImmediatelyShowSelectUI();
    void SetSelectState();
    void SetStartState();
    void PlayStartAnim();
    void DisableSelectCanvas();
    void EnableSelectCanvas();
    void Esc_Main();
    void Esc_Ensure();
    void Esc_Dairy();
    // The reading list of the select screen: "open" or "close".
    void ReadButtonDown(const std::string& type);

  private:
    eng::Task ShowSelectWait();
    void slideTitle(float scale);

    StartUIManager& menu_;
    float titleImageY = 0, titlePlanetY = 0, tapTextY = 0; // as authored
};

} // namespace game
