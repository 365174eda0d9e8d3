#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/world/instance.h"
#include "game/menus/start_selection_panels.h"
#include "game/menus/start_settings_panel.h"
#include "game/menus/start_title_panel.h"
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Text;
} // namespace eng

namespace game {

// The main menu's controller, on the menu's UI root. Its panels each have their own part: the
// title and select screens with the opening scene, the reading list and the quit prompt
// (`title`), the chapter, level and prologue panels (`selection`) and the settings
// (`settings`). The controller sets them up, puts the texts on their labels, routes the
// authored buttons and the back key, and keeps `state`: what the back key closes.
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

    UIState state = UIState::Main;
    float frozenTime = 0;
    std::vector<eng::Ref<eng::Text>> scienceTexts; // authored

    StartTitlePanel title{*this};
    StartSelectionPanels selection{*this};
    StartSettingsPanel settings{*this};

    static void describe(eng::TypeBuilder<StartUIManager>& t);
    // The operations authored buttons call with their fixed choice; false for an unknown one.
    bool Call(const std::string& operation, const std::string& choice);

    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void tick() override;

    void InitText();
    void ListenESC();

    // What timelines, the diary, the closing scene and the planet and level buttons call.
    void SetSelectState() { title.SetSelectState(); }
    void ImmediatelyShowSelectUI() { title.ImmediatelyShowSelectUI(); }
    void DisableSelectCanvas() { title.DisableSelectCanvas(); }
    void EnableSelectCanvas() { title.EnableSelectCanvas(); }
    void ShowBigPlanetPanel(int index) { selection.ShowBigPlanetPanel(index); }
    void ClickSamllPlanetBtn(int level) { selection.ClickSamllPlanetBtn(level); }
    void ClickLevel0Btn(int level) { selection.ClickLevel0Btn(level); }

  private:
    void findObjects();
    void InitStatus();
    void refreshLabels();
};

} // namespace game
