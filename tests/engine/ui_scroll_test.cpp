#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// A scroll view whose wheel goes twice as far, the way a game may change it.
struct FastWheel : ScrollRect {
    void onScroll(const PointerEventData& e) override {
        PointerEventData twice = e;
        twice.scrollDelta = e.scrollDelta * 2;
        ScrollRect::onScroll(twice);
    }
};
[[maybe_unused]] const bool kFastWheelKnown = (Registry::get().add<FastWheel>("FastWheel"), true);

struct UiScroll : UiFixture {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;

    // A vertical list 1800 tall in a 1000 × 600 view, with a scrollbar on the right.
    template <class View = ScrollRect> void build() {
        Object* view = box("View", canvas, {1280, 720}, {1000, 600});
        view->add<Image>();
        scroll = view->add<View>();
        content = &rect(box("Content", view, {}, {}));
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1800};
        Object* track = box("Scrollbar", canvas, {1800, 720}, {20, 600});
        track->add<Image>();
        bar = track->add<Scrollbar>();
        bar->direction = BarDirection::BottomToTop;
        auto& handle = rect(box("Handle", track, {}, {0, 0}));
        handle.anchorMin = {0, 0};
        handle.anchorMax = {1, 0};
        bar->handleRect = Ref(&handle);
        scroll->content = Ref(content);
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        scroll->scrollSensitivity = 100;
        scroll->verticalScrollbar = Ref(bar);
        view->setActive(false); // the scrollbar is hooked up when the view is enabled
        view->setActive(true);
        h.step();
    }
};

} // namespace

TEST_F(UiScroll, TheScrollbarAndTheViewFollowEachOther) {
    build();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4); // the top of the list shows
    EXPECT_NEAR(bar->size, 600.0f / 1800, 1e-4);
    EXPECT_NEAR(bar->value, 1, 1e-4);
    EXPECT_NEAR(bar->handleRect->anchorMin.y, 2.0f / 3, 1e-4);

    bar->setValue(0); // to the end of the list
    EXPECT_NEAR(content->anchoredPosition.y, 1200, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);

    h.world().input().move(screen({1280, 720}));
    h.world().input().scroll({0, 1}); // one notch up: 100 units back towards the top
    h.step();
    EXPECT_NEAR(content->anchoredPosition.y, 1100, 1e-3);
    EXPECT_NEAR(bar->value, 100.0f / 1200, 1e-4);

    // Clamped: the wheel cannot take the list past its end.
    for (int i = 0; i < 3; ++i)
        h.world().input().scroll({0, -1});
    h.step();
    EXPECT_NEAR(content->anchoredPosition.y, 1200, 1e-3);
}

TEST_F(UiScroll, DraggingTheScrollbarMovesTheView) {
    build();
    // Handle centre to the middle of the track: the view's middle.
    Vec2 middle = screen({1800, 720});
    h.press(middle + Vec2{0, -100});
    h.step();
    h.move(middle);
    h.step();
    EXPECT_NEAR(bar->value, 0.5f, 1e-3);
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1);
    h.release(middle);
    h.step();
}

TEST_F(UiScroll, ASubclassChangesTheWheel) {
    build<FastWheel>();
    bar->setValue(0);
    h.world().input().move(screen({1280, 720}));
    h.world().input().scroll({0, 1});
    h.step();
    EXPECT_NEAR(content->anchoredPosition.y, 1000, 1e-3);
}
