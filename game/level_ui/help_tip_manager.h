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

// The four first-time tips (white food, a barrier, a blue pickup, a black hole), authored once
// in the main scene so the menu and every level reach the same panels. The contact rules open
// a tip and freeze the game; closing it stores its flag, so it shows once per save.
class HelpTipManager : public eng::Behaviour,
                       public eng::Instance<HelpTipManager, eng::Reach::Run> {
  public:
    enum class TipState : int32_t { White = 0, Barrier = 1, Blue = 2, BlackHole = 3, None = 4 };

    eng::Ref<eng::CanvasGroup> getWhiteCanvas;
    eng::Ref<eng::CanvasGroup> getBarrierCanvas;
    eng::Ref<eng::CanvasGroup> getBlueCanvas;
    eng::Ref<eng::CanvasGroup> getBlackHoleCanvas;
    eng::Ref<eng::Text> getWhiteText1, getWhiteText2;
    eng::Ref<eng::Text> getBarrierText1;
    eng::Ref<eng::Text> getBlueText1, getBlueText2;
    eng::Ref<eng::Text> getPlanetText1;
    TipState curTipState = TipState::None;

    static void describe(eng::TypeBuilder<HelpTipManager>& t);

    // Opens the tip of a type string ("getWhite", ...). Throws when that tip has no panel, so
    // the caller does not freeze the game behind nothing.
    void ShowTipPanel(const std::string& type);
    void ButtonDown(const std::string& type);
    void CloseWhite();
    void CloseBarrier();
    void CloseBlue();
    void CloseBlackHole();
    // The close of one tip by its state; None closes nothing.
    void CloseTip(TipState tip);
    void SetTextLan();

    void onCreated() override;
    void onStarted() override;

  private:
    void Close(eng::CanvasGroup* panel, const char* type);
};

} // namespace game
