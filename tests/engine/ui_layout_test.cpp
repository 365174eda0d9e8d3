/*
 * Checks where UI elements end up as screens, parents and transforms change. Elements are built
 * from anchors, pivot, anchored position and size, and the expected rectangles are worked out by
 * hand in canvas units, with y running up. Some tests step the world before they measure, while
 * others measure straight after a change to show that a query brings the layout up to date by
 * itself. Screen points go the other way, through the scale and a flipped y into an element's own
 * space.
 */
#include "ui_fixture.h"

using namespace eng;

namespace {

struct Screen {
    const char* name;
    Vec2 pixels;
    float scale;
    Vec2 canvas;
};

// Each scale is the smaller of width / 2560 and height / 1440, and the canvas is the pixels
// divided by it. For 21:9 the ratios are 0.98 and 0.75, so the canvas is 2520 / 0.75 = 3360 wide
// and 1440 high.
const Screen kScreens[] = {
    {"4:3", {1024, 768}, 0.4f, {2560, 1920}},
    {"16:9", {1280, 720}, 0.5f, {2560, 1440}},
    {"21:9", {2520, 1080}, 0.75f, {3360, 1440}},
};

void expectRect(const Rect& got, const Rect& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

struct UiLayout : UiFixture {
    // `size` is added to the span between the anchors: it is the size itself where they coincide,
    // and a margin where they differ.
    RectTransform* element(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 pivot, Vec2 pos, Vec2 size) {
        auto* rt = h.world().create(name, parent)->add<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
};

} // namespace

TEST_F(UiLayout, AnchorsAndPivotHoldAcrossAspects) {
    // The pivot is the upper right corner, 20 in from the canvas corner, so the lower left lies at
    // W - 20 - 200 and H - 20 - 100.
    auto* corner = element("Corner", canvas, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    // The anchors span the whole canvas and the size takes 100 off each axis, which leaves 50 on
    // every side.
    auto* stretch = element("Stretch", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-100, -100});
    auto* bottom = element("Bottom", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {400, 80});
    // A child of the stretched panel, stretched across its top half.
    auto* band = element("Band", &stretch->object(), {0, 0.5f}, {1, 1}, {0.5f, 1}, {}, {0, 0});
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        h.world().setScreenSize(s.pixels);
        h.step();
        EXPECT_FLOAT_EQ(ui().scaleFactor(), s.scale);
        Vec2 c = ui().canvasSize();
        EXPECT_NEAR(c.x, s.canvas.x, 1e-2);
        EXPECT_NEAR(c.y, s.canvas.y, 1e-2);
        float W = s.canvas.x, H = s.canvas.y;
        expectRect(corner->worldRect(), {W - 220, H - 120, 200, 100}, "corner");
        expectRect(stretch->worldRect(), {50, 50, W - 100, H - 100}, "stretch");
        expectRect(bottom->worldRect(), {W / 2 - 200, 50, 400, 80}, "bottom");
        // The parent runs from 50 to H - 50, so its middle is H / 2 and the upper half is H / 2 -
        // 50 high: 720 and 670 on the 16:9 canvas.
        expectRect(band->worldRect(), {50, H / 2, W - 100, H / 2 - 50}, "band");
        // The object's world position is its pivot in canvas coordinates.
        EXPECT_NEAR(corner->object().position().x, W - 20, 1e-3);
        EXPECT_NEAR(corner->object().position().y, H - 20, 1e-3);
        EXPECT_NEAR(canvas->position().x, W / 2, 1e-3);
    }
}

TEST_F(UiLayout, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    auto* panel = element("Panel", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
    auto* card =
        element("Card", &panel->object(), {1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 100}, {80, 80});
    h.step();
    card->object().setPosition({1000, 300, 0});
    // rect() is measured from the pivot, so a centred element 80 wide starts at -40.
    EXPECT_NEAR(card->rect().x, -40, 1e-3); // querying lays it out
    // The anchor is the panel's lower right corner, at x = 2560, which makes the offset -1560. The
    // rect query has to come first, as anchoredPosition is a plain field that the layout fills in.
    EXPECT_NEAR(card->anchoredPosition.x, 1000 - 2560, 1e-3);
    EXPECT_NEAR(card->anchoredPosition.y, 300, 1e-3);
    // It stays put relative to its anchor when the screen widens.
    h.world().setScreenSize({2520, 1080});
    h.step();
    // The corner is now at 3360 and the offset is still -1560, so the card sits at 1800.
    EXPECT_NEAR(card->object().position().x, 3360 + (1000 - 2560), 1e-3);
    // Writing the anchored position moves the object.
    card->anchoredPosition = {-10, 10};
    h.step();
    EXPECT_NEAR(card->object().position().x, 3350, 1e-3);
    EXPECT_NEAR(card->object().position().y, 10, 1e-3);
}

TEST_F(UiLayout, ResizingAParentMovesItsAnchoredChildren) {
    // Held by its upper left corner, the content grows downwards and carries its lower edge, where
    // the item is anchored, from 1140 to 740.
    auto* content = element("Content", canvas, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {500, 300});
    auto* item = element("Item", &content->object(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    h.step();
    EXPECT_NEAR(item->object().position().y, 1440 - 300 + 10, 1e-3);
    content->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 700);
    EXPECT_NEAR(content->sizeDelta.y, 700, 1e-3);
    // Read without a step in between, so the query itself must notice that the parent changed.
    EXPECT_NEAR(item->worldRect().y, 1440 - 700 + 10, 1e-3);
}

TEST_F(UiLayout, ScreenPointToRectanglePlane) {
    auto* card = element("Card", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 300}, {200, 100});
    h.step();
    // Canvas (450, 320) is 50 right of and 20 above the pivot; the screen's y runs down.
    auto local = screenPointToLocalPointInRectangle(*card, {450 * 0.5f, 720 - 320 * 0.5f});
    ASSERT_TRUE(local);
    // Local points are measured from the pivot at (400, 300), hence 50 and 20.
    EXPECT_NEAR(local->x, 50, 1e-3);
    EXPECT_NEAR(local->y, 20, 1e-3);
    auto world = screenPointToWorldPointInRectangle(*card, {450 * 0.5f, 720 - 320 * 0.5f});
    ASSERT_TRUE(world);
    EXPECT_NEAR(world->x, 450, 1e-3);
    EXPECT_NEAR(world->y, 320, 1e-3);
    EXPECT_TRUE(rectangleContainsScreenPoint(*card, {450 * 0.5f, 720 - 320 * 0.5f}));
    // Pixel (10, 10) is canvas (20, 1420), far from the card, which covers 300 to 500 across and
    // 250 to 350 up.
    EXPECT_FALSE(rectangleContainsScreenPoint(*card, {10, 10}));

    // Scaled and turned, the local point follows the element's own axes.
    card->object().localScale = {2, 2, 1};
    card->object().localRotation = 90;
    // The point is 40 above the pivot. After a quarter turn the card's x axis points up, and the
    // scale of 2 halves the distance, which gives (20, 0).
    local = screenPointToLocalPointInRectangle(*card, {400 * 0.5f, 720 - 340 * 0.5f});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 20, 1e-3);
    EXPECT_NEAR(local->y, 0, 1e-3);

    card->object().localScale = {0, 1, 1};
    // A scale of 0 squashes the card to a line, so no single local point fits and the result is
    // empty.
    EXPECT_FALSE(screenPointToLocalPointInRectangle(*card, {0, 0}));
}

TEST_F(UiLayout, SortingOrderAndSceneOrderGiveTheDrawOrder) {
    Object* second = h.world().create("Second");
    second->add<Canvas>();
    Object* third = h.world().create("Third");
    third->add<Canvas>()->sortingOrder = -1;
    // The list runs from back to front: -1 comes first, and the two canvases of equal order follow
    // their order in the scene.
    auto canvases = ui().canvases();
    ASSERT_EQ(canvases.size(), 3u);
    EXPECT_EQ(&canvases[0]->object(), third);
    EXPECT_EQ(&canvases[1]->object(), canvas);
    EXPECT_EQ(&canvases[2]->object(), second);
}
