#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/base/sequence.h"

namespace eng {
class Button;
class CanvasGroup;
} // namespace eng

namespace game {

// The card after the closing scene: the diary closed, a line to the father, the planets the
// child went to. It fades in, takes a tap after a moment, and then the menu comes back on its
// select screen.
class EndingCard : public eng::Behaviour {
  public:
    eng::Ref<eng::CanvasGroup> group; // its own when not named
    eng::Ref<eng::Button> tapButton;  // its own when not named
    float tapAfter = 1.5f; // seconds before a tap counts, so a tap meant for the scene does not
                           // skip the card

    static void describe(eng::TypeBuilder<EndingCard>& t);
    void onCreated() override;

    // Shows the card; false when it is already up.
    bool Show();
    void Leave();

  private:
    eng::Task Arrive();
    bool shown_ = false;
    bool left_ = false;
};

// The menu on its select screen, from the level `owner` belongs to.
void ReturnToSelectScreen(eng::Object& owner);

} // namespace game
