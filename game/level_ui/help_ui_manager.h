#pragma once
#include "game/level_ui/level_menu_controller.h"
#include <cstdint>
#include <string>

namespace game {

// The level menu of the prologue's help levels, on the level's canvas: the pause button and
// panel, the buttons of the win and game-over panels, the chapter caption and the back key.
class HelpUIManager : public LevelMenuController<HelpUIManager> {
  public:
    enum class UIState : int32_t { Main = 0, Pause = 1, Finish = 2, Help = 3 };

    UIState state = UIState::Main;

    static void describe(eng::TypeBuilder<HelpUIManager>& t);

    void InitUI();
    void ButtonDown(const std::string& type);
    // The pause panel alone, without the click or the music.
    void Pause();
    void Resume();
    void ToNext();

    void onCreated() override;
};

} // namespace game
