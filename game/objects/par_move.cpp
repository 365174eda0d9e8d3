/*
 * Slides a UI strip to the right at a steady speed and sends it back to the left end once it has
 * passed the right one.
 */
#include "game/objects/par_move.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"

namespace game {

void parMove::describe(eng::TypeBuilder<parMove>& t) {
    t.field("width", &parMove::width)
        .field("height", &parMove::height)
        .field("startPos", &parMove::startPos)
        .field("endPos", &parMove::endPos)
        .field("m_rect", &parMove::m_rect)
        .field("m_posX", &parMove::m_posX)
        .field("step", &parMove::step)
        .field("spendTime", &parMove::spendTime);
}

void parMove::onStarted() {
    width = 2560;
    height = 1440;
    startPos = {-width, 0, 0};
    endPos = {width, 0, 0};
    // The path runs from -2560 to 2560, so 5120 units in 50 seconds give 102.4 per second.
    // spendTime must not be 0.
    step = 2 * width / spendTime;
    m_rect = object().get<eng::RectTransform>();
}

void parMove::tick() {
    if (!m_rect) return;
    m_posX = m_rect->anchoredPosition.x;
    // The jump back takes the place of that frame's movement. The first crossing begins wherever
    // the strip was placed, not at startPos.
    if (m_posX >= width)
        m_rect->anchoredPosition = startPos.xy();
    else
        m_rect->anchoredPosition += eng::Vec2{world().time().deltaTime * step, 0};
}

} // namespace game
