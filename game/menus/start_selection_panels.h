#pragma once
#include "engine/base/ref.h"
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class CanvasGroup;
class Image;
class Object;
class Text;
} // namespace eng

namespace game {

class ClickScience;
class PageView;
class StartUIManager;

// The planet and level selection of the menu controller: the chapter, level and prologue
// panels, and the select screen's pages.
class StartSelectionPanels {
  public:
    // Shown on the select screen once chapter 2 is open and the level exists.
    static constexpr const char* kEndlessLevel = "Level_9_1";

    explicit StartSelectionPanels(StartUIManager& menu) : menu_(menu) {}
    StartSelectionPanels(const StartSelectionPanels&) = delete; // it belongs to its own menu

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

    void findObjects();
    void initBigPlanetPanel();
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
    // The level the panel's Begin opens; its big pictures are decoded ahead.
    void ChooseLevel(std::string name);
    void SetSmallStoryText();
    void SetLevel0StoryText();
    void Esc_BigPlanet();
    void Esc_SmallPlanet();
    void Esc_Level0Planet();

  private:
    void moveMarker(std::vector<eng::Ref<eng::Image>>& images, size_t index);
    void fitStoryText(eng::Text* label);
    void showEndlessButton();

    StartUIManager& menu_;
};

} // namespace game
