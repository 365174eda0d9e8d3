/*
 * Fills a slider while the pointer is held. A press sets the flag, a release has SetFalse clear it
 * 0.2 seconds later, and each tick in between adds to `time`.
 */
#include "game/level_ui/ui_manager.h"
#include "engine/assets/fields.h"
#include "engine/ui/slider.h"
#include "engine/world/world.h"
#include <algorithm>

namespace game {

void UIManager::describe(eng::TypeBuilder<UIManager>& t) {
    t.field("LeftButtonDown", &UIManager::LeftButtonDown)
        .field("time", &UIManager::time)
        .field("timer", &UIManager::timer)
        .field("m_slider", &UIManager::m_slider)
        .method("SetFalse", &UIManager::SetFalse);
}

void UIManager::SetFalse() {
    LeftButtonDown = false;
}

void UIManager::tick() {
    const eng::Input& input = world().input();
    if (input.pointerDown()) LeftButtonDown = true;
    // Let go, the gauge keeps filling a moment longer.
    if (input.pointerUp()) invoke("SetFalse", 0.2f);
    // The step is per tick, not per second: from 0 to a ceiling of 1 takes about 200 ticks.
    if (LeftButtonDown) time = std::min(time + 0.005f, timer);
    if (m_slider) m_slider->setValue(time);
}

} // namespace game
