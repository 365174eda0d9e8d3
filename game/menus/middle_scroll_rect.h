#pragma once
#include "engine/ui/scroll_rect.h"

namespace game {

// A scroll view whose mouse wheel drives whichever single axis it scrolls, so a wheel turned
// over a sideways view moves it sideways.
class MiddleScrollRect : public eng::ScrollRect {
  public:
    static void describe(eng::TypeBuilder<MiddleScrollRect>& t);
    void onScroll(const eng::PointerEventData& e) override;
};

} // namespace game
