/*
 * Plays pointer and wheel input against a world's UI and checks which element answers. Input is
 * queued on the harness and takes effect when the world steps, so tests step after building and
 * again after each press, move or release. Positions are given in canvas units and turned into
 * pixels, where one pixel is two units and y runs down. Results are read from a shared click
 * counter, a log of drag calls, listeners, and the state of the widgets.
 */
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// Records the drag and wheel calls it gets, like a paged view beside a scroll view.
struct DragLog : Behaviour, BeginDragHandler, EndDragHandler, ScrollHandler {
    std::vector<std::string> calls;
    void onBeginDrag(const PointerEventData&) override { calls.push_back("begin"); }
    void onEndDrag(const PointerEventData&) override { calls.push_back("end"); }
    void onScroll(const PointerEventData& e) override {
        calls.push_back("scroll " + std::to_string(static_cast<int>(e.scrollDelta.y)));
    }
};
[[maybe_unused]] const bool kDragLogKnown = (Registry::get().add<DragLog>("DragLog"), true);

struct UiPointer : UiFixture {
    int clicks = 0;

    // Buttons made here count into the same `clicks`, so a test that must tell two apart replaces
    // the listener of one.
    Button* button(const std::string& name, Object* parent, Vec2 at, Vec2 size) {
        Object* o = box(name, parent, at, size);
        o->add<Image>();
        auto* b = o->add<Button>();
        b->onClick.addListener([this] { ++clicks; });
        return b;
    }
    // A full-screen panel drawn over everything made before it.
    CanvasGroup* cover(Object* parent) {
        Object* o = box("Cover", parent, {1280, 720}, {2560, 1440});
        o->add<Image>();
        return o->add<CanvasGroup>();
    }
};

} // namespace

TEST_F(UiPointer, AGroupThatBlocksInputHidesWhatLiesUnder) {
    struct Case {
        bool blocks;
        int clicks;
    };
    // Both cases tap the same spot, with the cover over the button. Only the cover's flag decides
    // whether the tap gets through.
    for (Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.blocks);
        clicks = 0;
        Object* layer = box("Layer", canvas, {1280, 720}, {2560, 1440});
        button("Button", layer, {1280, 720}, {300, 100});
        cover(layer)->blocksRaycasts = c.blocks;
        h.step();
        tap({1280, 720});
        EXPECT_EQ(clicks, c.clicks);
        // The world is shared by the cases, so the layer must be gone before the next one is built
        // in the same place.
        h.world().destroy(layer);
        h.step();
    }
}

TEST_F(UiPointer, InteractableFalseStopsButtons) {
    struct Case {
        const char* what;
        bool buttonOn, groupOn;
        int clicks;
    };
    for (Case c : {Case{"both on", true, true, 1}, Case{"button off", false, true, 0},
                   Case{"group above off", true, false, 0}}) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Object* panel = box("Panel", canvas, {1280, 720}, {2560, 1440});
        panel->add<CanvasGroup>()->interactable = c.groupOn;
        Button* b = button("Button", panel, {1280, 720}, {300, 100});
        b->interactable = c.buttonOn;
        h.step();
        // One switch turned off is enough, whether it is the button's own or that of a group above
        // it.
        EXPECT_EQ(b->isInteractable(), c.buttonOn && c.groupOn);
        tap({1280, 720});
        EXPECT_EQ(clicks, c.clicks);
        // A button that cannot be used shows the disabled tint; the press still stops there.
        EXPECT_EQ(b->object().get<Image>()->tint, c.clicks ? b->normalColor : b->disabledColor);
        h.world().destroy(panel);
        h.step();
    }
}

TEST_F(UiPointer, AlphaMultipliesDownTheTree) {
    Object* outer = box("Outer", canvas, {1280, 720}, {1000, 1000});
    outer->add<CanvasGroup>()->alpha = 0.5f;
    Object* inner = box("Inner", outer, {500, 500}, {500, 500});
    auto* innerGroup = inner->add<CanvasGroup>();
    innerGroup->alpha = 0.4f;
    auto* image = box("Image", inner, {250, 250}, {100, 100})->add<Image>();
    image->color = {1, 0, 0, 0.5f};
    // The colour's 0.5 times the inner 0.4 times the outer 0.5 gives 0.1; the groups touch alpha
    // alone, so red stays 1.
    EXPECT_NEAR(image->drawColor().a, 0.1f, 1e-6);
    EXPECT_EQ(image->drawColor().r, 1);
    innerGroup->setEnabled(false); // a disabled group has no say
    // Without the inner 0.4, what remains is 0.5 × 0.5 = 0.25.
    EXPECT_NEAR(image->drawColor().a, 0.25f, 1e-6);
}

TEST_F(UiPointer, TheTopmostCanvasTakesThePress) {
    Object* front = h.world().create("Front");
    front->add<Canvas>()->sortingOrder = 5;
    int frontClicks = 0;
    Button* top = button("Top", front, {1280, 720}, {300, 100});
    // Drops the shared counter's listener, so that `clicks` speaks for the lower button only.
    top->onClick.removeAllListeners();
    top->onClick.addListener([&] { ++frontClicks; });
    button("Under", canvas, {1280, 720}, {300, 100}); // made later, but on a lower canvas
    h.step();
    tap({1280, 720});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(clicks, 0);
    front->setActive(false); // inactive objects take nothing
    h.step();
    tap({1280, 720});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, AReleaseOffTheButtonIsNoClick) {
    button("Button", canvas, {1280, 720}, {300, 100});
    // Gives the release an element to land on, so the test covers letting go over something else,
    // not over nothing.
    Object* other = box("Other", canvas, {200, 200}, {100, 100});
    other->add<Image>();
    h.step();
    press({1280, 720});
    release({200, 200});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, AClickIsAPressAndReleaseWithinTheDragThreshold) {
    // A button inside a scroll view: a small move is still a click, a longer one drags the view.
    Object* view = box("View", canvas, {1280, 720}, {1000, 600});
    view->add<Image>();
    auto* scroll = view->add<ScrollRect>();
    auto* log = view->add<DragLog>();
    Object* content = box("Content", view, {500, 300}, {1000, 2000});
    scroll->content = Ref(content->get<RectTransform>());
    scroll->horizontal = false;
    scroll->inertia = false;
    // The middle of the content lies at the middle of the view, which puts the button under the
    // point pressed below.
    button("Button", content, {500, 1000}, {400, 200});
    h.step();

    struct Case {
        float pixels;
        int clicks;
        size_t calls;
    };
    // The threshold lies between 9 and 11 and is counted in screen pixels. Eleven pixels are 22
    // canvas units, still well inside a button 200 high, so it is the drag that cancels the click
    // and not leaving the button.
    for (Case c : {Case{9, 1, 0}, Case{11, 0, 2}}) {
        SCOPED_TRACE(c.pixels);
        clicks = 0;
        log->calls.clear();
        Vec2 at = screen({1280, 720});
        h.press(at);
        h.step();
        h.move(at + Vec2{0, c.pixels});
        h.step();
        h.release(at + Vec2{0, c.pixels});
        h.step();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(log->calls.size(), c.calls);
    }
    // The log is cleared for each case, so this is what the 11-pixel drag left behind.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(UiPointer, DraggingAScrollViewMovesItsContentAndTellsItsNeighbours) {
    Object* view = box("View", canvas, {1280, 720}, {1000, 600});
    view->add<Image>();
    auto* scroll = view->add<ScrollRect>();
    auto* log = view->add<DragLog>();
    Object* content = box("Content", view, {0, 0}, {3000, 600});
    auto& crt = rect(content);
    // With pivot and anchor both at the lower left, anchoredPosition.x is the offset of the
    // content's left edge: 0 at the start, and -2000 with the far end in view.
    crt.pivot = {0, 0};
    scroll->content = Ref(&crt);
    scroll->vertical = false;
    // Without this the content could glide on after the release, and the position checked
    // afterwards would not be fixed.
    scroll->inertia = false;
    h.step();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);

    // 100 pixels left is 200 canvas units: a tenth of the 2000 hidden.
    Vec2 at = screen({1280, 720});
    h.press(at);
    h.step();
    // Fifty pixels pass the threshold and begin the drag, but the content does not move yet. The
    // next 50 pixels are the 100 units it travels.
    h.move(at + Vec2{-50, 0});
    h.step();
    h.move(at + Vec2{-100, 30});
    h.step();
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(crt.anchoredPosition.x, -200 + 100, 1e-3); // the drag starts past the threshold
    EXPECT_NEAR(crt.anchoredPosition.y, 0, 1e-3);          // vertical is off
    h.release(at + Vec2{-100, 30});
    h.step();
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"begin", "end"}));
    // The content has moved 100 of the 2000 units that do not fit in the view.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.05f, 1e-4);

    // Setting the normalized position moves the content; the wheel reaches both behaviours.
    scroll->setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(crt.anchoredPosition.x, -2000, 1e-3);
    scroll->scrollSensitivity = 30;
    // The content is already at its far end, and the wheel is about to push it beyond, which a
    // limited view would not simply allow.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    // No move is needed first: the pointer rests where the drag let go, which is still over the
    // view.
    h.world().input().scroll({0, 1});
    h.step();
    EXPECT_EQ(log->calls.back(), "scroll 1");
    EXPECT_NEAR(crt.anchoredPosition.x, -2000 - 30, 1e-3); // horizontal only: the wheel's y
}

TEST_F(UiPointer, ElasticContentSpringsBackAfterTheDrag) {
    Object* view = box("View", canvas, {1280, 720}, {1000, 600});
    view->add<Image>();
    auto* scroll = view->add<ScrollRect>();
    // Movement type and inertia keep their defaults here, as springing back is what is tested.
    Object* content = box("Content", view, {0, 0}, {3000, 600});
    auto& crt = rect(content);
    crt.pivot = {0, 0};
    scroll->content = Ref(&crt);
    scroll->vertical = false;
    h.step();
    Vec2 at = screen({1280, 720});
    h.press(at);
    h.step();
    h.move(at + Vec2{20, 0}); // the drag begins here
    h.step();
    // These 150 pixels after the start of the drag are 300 units. The content was at its left end,
    // so all of it is overshoot.
    h.move(at + Vec2{170, 0}); // pulling the first page right, past the edge
    h.step();
    float pulled = crt.anchoredPosition.x;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 300 - 20); // the rubber band gives less than the pointer moved
    h.release(at + Vec2{170, 0});
    // The spring works over several frames, so the test gives it time and then accepts half a unit
    // of rest.
    h.run(1.0f);
    EXPECT_NEAR(crt.anchoredPosition.x, 0, 0.5f);
}

TEST_F(UiPointer, SliderFollowsTheDrag) {
    Object* o = box("Slider", canvas, {1280, 720}, {1000, 40});
    o->add<Image>();
    auto* slider = o->add<Slider>();
    Object* fill = box("Fill", o, {0, 0}, {0, 0});
    auto& frt = rect(fill);
    // The fill has no size of its own and its left anchor stays at 0, so its width is anchorMax.x
    // times the slider's 1000.
    frt.anchorMax = {0, 1};
    slider->fillRect = Ref(&frt);
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](float v) { heard.push_back(v); });
    h.step();

    // The slider is 1000 wide around 1280, so it begins at 780, and 100 / 1000 gives 0.1.
    press({780 + 100, 720}); // a tenth along
    EXPECT_NEAR(slider->value, 0.1f, 1e-4);
    moveTo({780 + 750, 730}); // sliders follow from the first move
    EXPECT_NEAR(slider->value, 0.75f, 1e-4);
    // Unclamped, this would be (3000 - 780) / 1000 = 2.22.
    moveTo({3000, 720}); // clamped at the end
    EXPECT_EQ(slider->value, 1);
    release({3000, 720});
    // One call for the press and one for each move; the release at the same point changes nothing
    // and so tells nobody.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(frt.anchorMax.x, 1);
    EXPECT_NEAR(fill->get<RectTransform>()->worldRect().width, 1000, 1e-3);

    // Passing false keeps the listeners quiet, yet the fill must still follow the value.
    slider->setValue(0.2f, false);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_NEAR(frt.anchorMax.x, 0.2f, 1e-6);
}

TEST_F(UiPointer, TogglesInAGroupSwitchEachOtherOff) {
    auto* group = box("Group", canvas, {1280, 720}, {800, 200})->add<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 2; ++i) {
        Object* o =
            box("T" + std::to_string(i), &group->object(), {200.0f + 400 * i, 100}, {100, 100});
        o->add<Image>();
        auto* mark = box("Mark", o, {50, 50}, {50, 50})->add<Image>();
        auto* t = o->add<Toggle>();
        t->graphic = Ref<Graphic>(mark);
        // Set before the toggle joins the group, so the group starts with exactly one on.
        t->isOn = i == 0;
        t->setGroup(group);
        toggles.push_back(t);
    }
    h.step();
    // Listeners are added after the set-up, so the list holds only what the taps cause.
    std::vector<std::string> heard;
    toggles[0]->onValueChanged.addListener(
        [&](bool on) { heard.push_back(on ? "0 on" : "0 off"); });
    toggles[1]->onValueChanged.addListener(
        [&](bool on) { heard.push_back(on ? "1 on" : "1 off"); });

    // The group starts at 1280 - 400 = 880 and the second toggle sits 600 into it, at 1480.
    tap({1280 - 400 + 600, 720});
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[1]->isOn);
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(heard, (std::vector<std::string>{"0 off", "1 on"}));
    // The mark is hidden through its renderer's alpha, which leaves its colour and its active
    // state alone.
    EXPECT_EQ(toggles[0]->graphic->rendererAlpha, 0);
    EXPECT_EQ(toggles[1]->graphic->rendererAlpha, 1);
    tap({1280 - 400 + 600, 720}); // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn);
    group->allowSwitchOff = true;
    // The same tap that did nothing a moment ago now turns the last toggle off.
    tap({1280 - 400 + 600, 720});
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(UiPointer, RectMasksClipHits) {
    Object* viewport = box("Viewport", canvas, {1280, 720}, {400, 400});
    viewport->add<RectMask>();
    button("Wide", viewport, {200, 200}, {1600, 100}); // sticks out both sides
    h.step();
    // The viewport covers 1080 to 1480 and the button 480 to 2080. A tap at 1430 is inside both,
    // while the one at 1580 is on the button alone and must not add a click.
    tap({1280 + 150, 720});
    EXPECT_EQ(clicks, 1);
    tap({1280 + 300, 720}); // on the button, outside the viewport
    EXPECT_EQ(clicks, 1);
}
