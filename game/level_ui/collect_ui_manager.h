#pragma once
#include "game/level_ui/level_menu_controller.h"
#include <cstdint>
#include <string>

namespace game {

// The level menu of the food-collecting levels, on the canvas every such level includes: the
// pause button and panel, the buttons of the win and game-over panels, the chapter caption,
// the back key, and the food counter of the no-barrier test mode.
class CollectUIManager : public LevelMenuController<CollectUIManager> {
  public:
    enum class UIState : int32_t { Main = 0, Pause = 1, Help = 2 };

    UIState state = UIState::Main;
    eng::Ref<eng::Object> foodGetText;

    static void describe(eng::TypeBuilder<CollectUIManager>& t);

    void InitUI();
    void ButtonDown(const std::string& type);
    // The pause panel with the click and the music held; and closed again.
    void Pause();
    void Resume();
    void Next();
    void Restart();
    void Quit();

    void onCreated() override;
    void tick() override;
};

} // namespace game
