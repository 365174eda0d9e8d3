#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/world/instance.h"
#include <functional>
#include <string>

namespace eng {
class CanvasGroup;
class Text;
} // namespace eng

namespace game {

// What the level menus of the help and the collect levels share, on the canvas their level
// includes: the pause button and panel, the chapter caption, the back key with its guard, and
// the back-key steps of the tips and of the pause panel. `Self` has the states Main, Pause and
// Help (and maybe more), its own Pause, Resume, InitUI and ButtonDown. The controller created
// last answers while its level is shown.
template <class Self>
class LevelMenuController : public eng::Behaviour, public eng::Instance<Self, eng::Reach::Live> {
  public:
    eng::Ref<eng::Object> pausePanel;
    eng::Ref<eng::CanvasGroup> pausePanelCanvasGroup;
    eng::Ref<eng::Object> pauseButton;
    eng::Ref<eng::Text> chapterText;
    eng::Ref<eng::Text> chapterTitleText;
    std::string levelName;
    float frozenTime = 0;

    // InitUI, then InitLan.
    void Init();
    void InitLan();
    void SetChapterLan();
    void ListenESC();
    void ListenEscHelp();
    void Esc_Main();
    void Esc_Pause();
    void Esc_Help();

    void tick() override;

  protected:
    // The shared fields, in the order the templates and the dumps list them (with `state`),
    // and the methods Init, Pause and Resume.
    static void describeParts(eng::TypeBuilder<Self>& t);
    // When created: this one answers, the canvas's button ids reach ButtonDown while it is
    // live, and the level core's call `initSlot` reaches the live one's Init.
    void bind(std::function<void()>& initSlot);
    // The canvas children every level menu finds at initialisation.
    void initParts();
    // The pause panel shown, and time stopped; or hidden again, and time running.
    void showPause();
    void hidePause();

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace game
