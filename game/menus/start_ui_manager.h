#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/world/instance.h"
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
class Toggle;
} // namespace eng

namespace game {

class ClickScience;
class PageView;

// The main menu's controller, on the menu's UI root: title, select screen, prologue, chapter
// and level panels, settings, the opening-scene panel, the reading panel and the quit prompt.
// `state` says what the back key closes.
class StartUIManager : public eng::Behaviour, public eng::Instance<StartUIManager> {
  public:
    enum class UIState : int32_t {
        Main = 0,
        Dairy = 1,
        Setting = 2,
        BigPlanet = 3,
        SmallPlanet = 4,
        Level0Planet = 5,
        Ensure = 6,
    };
    // Shown on the select screen once chapter 2 is open and the level exists.
    static constexpr const char* kEndlessLevel = "Level_9_1";

    UIState state = UIState::Main;
    float frozenTime = 0;
    std::vector<eng::Ref<eng::Text>> scienceTexts; // authored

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

    // Chapter, level and prologue panels.
    eng::Ref<eng::Object> level0Panel;
    eng::Ref<eng::CanvasGroup> level0Canvas;
    std::vector<eng::Ref<eng::Image>> level0_array;
    eng::Ref<eng::Text> level0PanelStartText, level0StoryText;
    eng::Ref<eng::Object> bigPlanetPanel;
    eng::Ref<eng::CanvasGroup> bigPlanetCanvas;
    eng::Ref<PageView> bigPlanetScroll;
    eng::Ref<eng::Object> bigPlanetContent;
    std::vector<eng::Ref<ClickScience>> bigPlanetClickSciences;
    eng::Ref<eng::Text> bigPanelStartText;
    eng::Ref<eng::Object> smallPlanetPanel;
    eng::Ref<eng::CanvasGroup> smallPlanetCanvas;
    eng::Ref<eng::Image> planetImage;
    std::vector<eng::Ref<eng::Image>> levelArray;
    eng::Ref<eng::Text> smallPlanetStoryText;
    eng::Ref<eng::Object> currentSelect;
    eng::Ref<eng::Text> smallPanelStartText;
    int32_t currentPlanet = 0;
    int32_t currentLevel = 0;
    std::string openLevelName;

    // Settings panel.
    eng::Ref<eng::Object> settingsPanel, optionPanel;
    eng::Ref<eng::Toggle> optionToggle, aboutToggle, lanToggle;
    eng::Ref<eng::Slider> bgmSlider, music_effectSlider;
    eng::Ref<eng::Image> bgmFillImage, music_effectFillImage;
    eng::Ref<eng::Text> musicText, soundText, quitText, nameText;
    eng::Ref<eng::Object> AboutScrollView, LanScrollView, lanBox;

    static void describe(eng::TypeBuilder<StartUIManager>& t);
    // The operations authored buttons call with their fixed choice; false for an unknown one.
    bool Call(const std::string& operation, const std::string& choice);

    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void tick() override;

    // Title, select screen, back key, quit prompt.
    void TapToStart(const std::string& name);
    void EnsureButtonDown(const std::string& type);
    void ShowSelectUI();
    void ImmediatelyShowSelectUI();
    void SetSelectState();
    void SetStartState();
    void PlayStartAnim();
    void DisableSelectCanvas();
    void EnableSelectCanvas();
    void InitText();
    void ListenESC();
    void Esc_Main();
    void Esc_Ensure();
    void Esc_Dairy();
    // The reading list of the select screen: "open" or "close".
    void ReadButtonDown(const std::string& type);

    // Chapter, level and prologue panels.
    void InitSelectScroll();
    void InitBigPlanetStatus();
    void ShowBigPlanetPanel(int index);
    void BigPlanetsButtonDown(const std::string& type);
    void ShowSmallPlanetPanel(int planetIndex);
    void SmallPlanetsButtonDown(const std::string& type);
    void ShowLevel0Panel();
    void Level0ButtonDown(const std::string& type);
    void ClickSamllPlanetBtn(int level);
    void ClickLevel0Btn(int level);
    void OpenLevel();
    static void LockSmallPlanet(std::vector<eng::Ref<eng::Image>>& images, size_t index);
    static void UnlockSmallPlanet(std::vector<eng::Ref<eng::Image>>& images, size_t index);
    void SetSmallStoryText();
    void SetLevel0StoryText();
    void Esc_BigPlanet();
    void Esc_SmallPlanet();
    void Esc_Level0Planet();

    // Settings panel.
    void SettingsButtonDown(const std::string& type);
    void ChangeLanButtonDown(const std::string& type);
    void ClickSettingsButton();
    void ClickOptionsButton();
    void ListenAudioOption();
    void Esc_Setting();
    void InitSettingsStatus();
    void InitNoBarrier();

  private:
    void findObjects();
    void findSelectionObjects();
    void findSettingsObjects();
    void initBigPlanetPanel();
    void InitStatus();
    void InitTitlePanelStatus();
    eng::Task ShowSelectWait();
    void slideTitle(float scale);
    void showPages(bool option, bool about, bool lan);
    void closeSettingsAndRebuild();
    void refreshLabels();
    void moveMarker(std::vector<eng::Ref<eng::Image>>& images, size_t index);
    void fitStoryText(eng::Text* label);
    void showEndlessButton();
    float titleImageY = 0, titlePlanetY = 0, tapTextY = 0; // as authored
};

} // namespace game
