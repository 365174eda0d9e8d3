#pragma once
#include "engine/app/dump_screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include <algorithm>
#include <string>
#include <vector>

// Reaching a screen the way a player does: an element is found where it is laid out on
// screen and pressed there; a word level is solved by dragging its cards.
namespace route {

// The active object whose path ends in `suffix` ("DairyPanel/CloseButton"), or null.
inline eng::Object* shown(eng::World& w, const std::string& suffix) {
    eng::Object* found = nullptr;
    w.forEachObject([&](eng::Object& o) {
        if (found || !o.activeInScene()) return;
        std::string path = o.name;
        for (const eng::Object* up = o.parent(); up && path.size() <= suffix.size();
             up = up->parent())
            path = up->name + "/" + path;
        if (path.size() >= suffix.size() && path.ends_with(suffix) &&
            (path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/'))
            found = &o;
    });
    return found;
}

// Plays on until the element takes presses (at most `seconds`), then taps its middle.
inline bool tap(eng::Harness& h, const std::string& suffix, float seconds = 5) {
    for (int frame = 0; frame <= seconds * 60; frame += 5) {
        if (eng::Object* o = shown(h.world(), suffix)) {
            eng::sdl::ScreenPlace place = eng::sdl::screenPlace(h.world(), *o);
            if (place.input) {
                h.tap(place.shown.center());
                h.step(60); // a player's pause before the next look
                return true;
            }
        }
        h.step(5);
    }
    return false;
}

// Plays on until an element whose path ends in `suffix` is active; false after `seconds`.
inline bool waitFor(eng::Harness& h, const std::string& suffix, float seconds) {
    for (int frame = 0; frame <= seconds * 60; ++frame) {
        if (shown(h.world(), suffix)) return true;
        h.step();
    }
    return false;
}

// Drags each card whose slot holds another onto its own slot until the sentence is in order;
// false when it never is.
inline bool solveWords(eng::Harness& h) {
    auto centre = [&](eng::Object& o) {
        return h.world().ui().canvasToScreen(o.get<eng::RectTransform>()->worldRect().center());
    };
    for (int drags = 0; drags < 30; ++drags) {
        eng::Object *card = nullptr, *slot = nullptr;
        for (int n = 1;; ++n) {
            card = shown(h.world(), "TextsGo/Tex_" + std::to_string(n));
            slot = shown(h.world(), "Slots/Slot_" + std::to_string(n));
            if (!card || !slot) return !card && !slot && n > 1;
            if ((card->position().xy() - slot->position().xy()).length() > 1) break;
        }
        eng::Vec2 from = centre(*card), to = centre(*slot), d = to - from;
        h.press(from);
        h.step();
        int steps = std::max(4, static_cast<int>(d.length() / 12));
        for (int i = 1; i <= steps; ++i) {
            h.move(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
            h.step();
        }
        h.step(3);
        h.release(to);
        h.step(4);
    }
    return false;
}

} // namespace route
