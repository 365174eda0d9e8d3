#pragma once
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include <gtest/gtest.h>

namespace eng {

// A world with one canvas on a 1280 × 720 screen (scale 0.5: canvas 2560 × 1440).
struct UiFixture : ::testing::Test {
    Harness h;
    Object* canvas;

    UiFixture() {
        canvas = h.world().create("Canvas");
        canvas->add<Canvas>();
    }

    UiSystem& ui() { return h.world().ui(); }

    // A child whose pivot (its centre) sits `at` from the parent's lower-left corner.
    Object* box(const std::string& name, Object* parent, Vec2 at, Vec2 size) {
        Object* o = h.world().create(name, parent);
        auto* rt = o->add<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return o;
    }

    static RectTransform& rect(Object* o) { return *o->get<RectTransform>(); }

    // Screen pixels of a canvas point.
    Vec2 screen(Vec2 canvasPoint) { return ui().canvasToScreen(canvasPoint); }
    Vec2 screenOf(Object* o) { return screen(o->position().xy()); }

    void press(Vec2 canvasPoint) {
        h.press(screen(canvasPoint));
        h.step();
    }
    void moveTo(Vec2 canvasPoint) {
        h.move(screen(canvasPoint));
        h.step();
    }
    void release(Vec2 canvasPoint) {
        h.release(screen(canvasPoint));
        h.step();
    }
    void tap(Vec2 canvasPoint) { h.tap(screen(canvasPoint)); }
};

} // namespace eng
