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

// The first-time tips (white food, a barrier, a blue pickup, a black hole, and the clock
// pickups, the portals, the light hidden in a sphere and the danger waves), authored once in
// the main scene so the menu and every level reach the same panels. The contact rules and the
// tip watch open a tip and freeze the game; closing it stores its flag, so it shows once per
// save, and eases time back in once no other tip or pause panel is open.
class HelpTipManager : public eng::Behaviour,
                       public eng::Instance<HelpTipManager, eng::Reach::Run> {
  public:
    enum class TipState : int32_t {
        White = 0,
        Barrier = 1,
        Blue = 2,
        BlackHole = 3,
        None = 4,
        Clock = 5,
        Portal = 6,
        Sphere = 7,
        Wave = 8
    };

    eng::Ref<eng::CanvasGroup> getWhiteCanvas;
    eng::Ref<eng::CanvasGroup> getBarrierCanvas;
    eng::Ref<eng::CanvasGroup> getBlueCanvas;
    eng::Ref<eng::CanvasGroup> getBlackHoleCanvas;
    eng::Ref<eng::Text> getWhiteText1, getWhiteText2;
    eng::Ref<eng::Text> getBarrierText1;
    eng::Ref<eng::Text> getBlueText1, getBlueText2;
    eng::Ref<eng::Text> getPlanetText1;
    eng::Ref<eng::CanvasGroup> getClockCanvas, getPortalCanvas, getSphereCanvas, getWaveCanvas;
    eng::Ref<eng::Text> getClockText1, getPortalText1, getSphereText1, getWaveText1;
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
    void CloseClock();
    void ClosePortal();
    void CloseSphere();
    void CloseWave();
    // The close of one tip by its state; None closes nothing.
    void CloseTip(TipState tip);
    void SetTextLan();
    // A tip is showing (opened and not closed since).
    bool AnyOpen() const { return open_ != 0; }
    bool IsOpen(TipState tip) const { return (open_ >> static_cast<int>(tip)) & 1u; }
    // Whether the tip of a type string has been closed on this save.
    static bool Seen(const std::string& type);

    void onCreated() override;
    void onStarted() override;
    void tick() override;

  private:
    struct Tip {
        const char* type;
        const char* closeId;
        eng::Ref<eng::CanvasGroup> HelpTipManager::*panel;
        TipState state;
    };
    static const Tip kTips[8];
    void Close(const Tip& tip);
    uint32_t open_ = 0;
    eng::Ref<eng::Object> openedIn_; // the level the open tips belong to
};

} // namespace game
