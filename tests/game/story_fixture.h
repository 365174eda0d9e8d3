#pragma once
// A pilot for the word levels: it reads where the cards and slots are laid out and plays with
// pointer presses, moves and releases only.
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/level_ui/drag_text.h"
#include "game/level_ui/text_collider.h"
#include "level_fixture.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace storytest {

class WordPilot {
  public:
    explicit WordPilot(leveltest::LevelWorld& lw) : lw_(lw) {}

    // Where the object is laid out, as a player sees it.
    eng::Vec2 screenOf(eng::Object& o) {
        auto* rect = o.get<eng::RectTransform>();
        eng::Vec2 at = rect ? rect->worldRect().center() : o.position().xy();
        return lw_.world().ui().canvasToScreen(at);
    }
    eng::Object* named(const std::string& name) { return lw_.world().findByName(name); }
    game::DragText* card(int n) {
        eng::Object* o = named(game::DragText::NameOf(n));
        return o ? o->get<game::DragText>() : nullptr;
    }
    std::vector<game::DragText*> cards() { return lw_.world().findObjectsOfType<game::DragText>(); }
    eng::Object* slot(int n) { return named("Slot_" + std::to_string(n)); }

    // Press at `from`, move there in small steps, release at `to`.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        lw_.h().press(from);
        lw_.step();
        eng::Vec2 d = to - from;
        int steps = std::max(4, static_cast<int>(d.length() / 12));
        for (int i = 1; i <= steps; ++i) {
            lw_.h().move(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
            lw_.step();
        }
        lw_.step(3);
        lw_.h().release(to);
        lw_.step(4);
    }
    void dragCardToSlot(int cardNumber, int slotNumber) {
        drag(screenOf(card(cardNumber)->object()), screenOf(*slot(slotNumber)));
    }
    // Puts the first misplaced card where it belongs, again and again, looking only at the
    // cards on screen. Gives the number of drags it took, or -1.
    int solve(int maxDrags = 30) {
        for (int drags = 0; drags < maxDrags; ++drags) {
            int wrong = firstWrong();
            if (wrong == 0) return drags;
            dragCardToSlot(wrong, wrong);
        }
        return firstWrong() == 0 ? maxDrags : -1;
    }
    // The first slot whose card is not the one laid out on it, by position; 0 when none.
    int firstWrong() {
        for (int n = 1; n <= static_cast<int>(cards().size()); ++n) {
            game::DragText* c = card(n);
            eng::Object* s = slot(n);
            if (!c || !s) return n;
            if ((c->object().position().xy() - s->position().xy()).length() > 1) return n;
        }
        return 0;
    }

  private:
    leveltest::LevelWorld& lw_;
};

} // namespace storytest
