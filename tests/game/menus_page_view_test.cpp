// The paged views of the real menu, driven through their own operations.
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "game/menus/middle_scroll_rect.h"
#include "game/menus/page_view.h"
#include "menus_fixture.h"

using menutest::Menu;

namespace {

// The chapter panel opened on its last page, with every chapter open. The tests call the view's
// drag handlers directly, so the result does not depend on pointer speed or screen layout.
struct ChapterView {
    Menu m{[](eng::Preferences& p) { p.setString("maxOpenLevel", "Level_8_4"); }};
    game::PageView* view = nullptr;
    eng::ScrollRect* scroll = nullptr;

    ChapterView() {
        m.toSelect();
        m.tap(m.planet(8));
        // The panel's opening movement has to end first, or it would still be changing the scroll
        // position that the tests set and read.
        m.settle();
        view = m.at("BigPlanetPanel/BigPlanetsScrollView")->get<game::PageView>();
        scroll = m.at("BigPlanetPanel/BigPlanetsScrollView")->get<eng::ScrollRect>();
        view->sensitivity = 0; // the release point alone picks the page
    }
    // A drag that ends with the view at `position`.
    void releaseAt(float position) {
        // The position is set between the two handlers because the page is picked in OnEndDrag,
        // from where the view stands then.
        view->OnBeginDrag({});
        scroll->setHorizontalNormalizedPosition(position);
        view->OnEndDrag({});
    }
};

} // namespace

// Normalized positions run from 0 to 1, and eight pages leave seven gaps between them, so page 3
// sits at 3/7, about 0.429.
TEST(MenuPageView, EightChapterPagesSitAtSevenths) {
    ChapterView c;
    ASSERT_EQ(c.view->posList.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(c.view->posList[i], static_cast<float>(i) / 7, 1e-5f) << i;
}

TEST(MenuPageView, ReleaseGoesToTheNearestPageAndALevelMidwayToTheLowerOne) {
    ChapterView c;
    // 0.40 lies 0.114 above page 2 (0.286) and 0.029 below page 3 (0.429), so page 3 wins. The
    // index changes at once, while the view needs the settle below to arrive.
    c.releaseAt(0.40f);
    EXPECT_EQ(c.view->currentPageIndex, 3);
    c.m.settle();
    EXPECT_NEAR(c.scroll->horizontalNormalizedPosition(), 3.0f / 7, 1e-3f);
    // Halfway between 1/7 and 2/7, about 0.214. It is worked out from the stored positions to get
    // as close to a true tie as floats allow.
    c.releaseAt(c.view->posList[1] + (c.view->posList[2] - c.view->posList[1]) / 2);
    EXPECT_EQ(c.view->currentPageIndex, 1);
    // Beyond either end the nearest page is the end page itself, and the arrow that would lead
    // further is hidden.
    c.releaseAt(-0.5f);
    EXPECT_EQ(c.view->currentPageIndex, 0);
    EXPECT_FALSE(c.m.shown("BigPlanetPanel/btnLeft"));
    EXPECT_TRUE(c.m.shown("BigPlanetPanel/btnRight"));
    c.view->OnClickBtnLeft(); // already first: stays
    EXPECT_EQ(c.view->currentPageIndex, 0);
    c.releaseAt(1.5f);
    EXPECT_EQ(c.view->currentPageIndex, 7);
    EXPECT_FALSE(c.m.shown("BigPlanetPanel/btnRight"));
    EXPECT_TRUE(c.m.shown("BigPlanetPanel/btnLeft"));
}

TEST(MenuPageView, ANotchOfTheWheelOnASidewaysViewMovesItFiftyAlongX) {
    ChapterView c;
    auto* wheel = dynamic_cast<game::MiddleScrollRect*>(c.scroll);
    ASSERT_TRUE(wheel);
    // The view stands on its last page, where a move further left would meet the edge. Without
    // limits the whole distance can be measured: 1 notch * sensitivity 2 * 50 = 100.
    wheel->movementType = eng::ScrollRect::MovementType::Unrestricted;
    wheel->scrollSensitivity = 2;
    eng::Vec2 before = wheel->content->anchoredPosition;
    eng::PointerEventData e;
    e.scrollDelta = {0, 1};
    wheel->onScroll(e);
    EXPECT_NEAR(wheel->content->anchoredPosition.x, before.x - 100, 1e-3f);
    EXPECT_NEAR(wheel->content->anchoredPosition.y, before.y, 1e-3f);
}

TEST(MenuPageView, InitialPageBeforePositionsExistIsLoggedAndChangesNothing) {
    ChapterView c;
    c.view->posList.clear(); // as a view that could not measure its pages
    int32_t page = c.view->currentPageIndex;
    float at = c.scroll->horizontalNormalizedPosition();
    // Page 2 differs from the page the view is on, so a jump that went through would show in both
    // checks below.
    c.view->SetInitPage(2);
    c.m.h().step();
    EXPECT_TRUE(c.m.h().logged("BigPlanetsScrollView：postList为空"));
    EXPECT_EQ(c.view->currentPageIndex, page);
    EXPECT_FLOAT_EQ(c.scroll->horizontalNormalizedPosition(), at);
}
