#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/world/instance.h"
#include <cstdint>
#include <string>

namespace eng {
class CanvasGroup;
class Text;
} // namespace eng

namespace game {

// The level menu of the food-collecting levels, on the canvas every such level includes: the
// pause button and panel, the buttons of the win and game-over panels, the chapter caption,
// the back key, and the food counter of the no-barrier test mode.
class CollectUIManager : public eng::Behaviour,
                         public eng::Instance<CollectUIManager, eng::Reach::Live> {
  public:
    enum class UIState : int32_t { Main = 0, Pause = 1, Help = 2 };

    eng::Ref<eng::Object> pausePanel;
    eng::Ref<eng::CanvasGroup> pausePanelCanvasGroup;
    eng::Ref<eng::Object> pauseButton;
    eng::Ref<eng::Text> chapterText;
    eng::Ref<eng::Text> chapterTitleText;
    std::string levelName;
    UIState state = UIState::Main;
    float frozenTime = 0;
    eng::Ref<eng::Object> foodGetText;

    static void describe(eng::TypeBuilder<CollectUIManager>& t);

    void Init();
    void InitUI();
    void InitLan();
    void SetChapterLan();
    void ButtonDown(const std::string& type);
    void Pause();
    void Resume();
    void Next();
    void Restart();
    void Quit();
    void ListenESC();
    void ListenEscHelp();
    void Esc_Main();
    void Esc_Pause();
    void Esc_Help();

    void onCreated() override;
    void tick() override;

  private:
};

} // namespace game
