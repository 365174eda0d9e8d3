// A small row of planets dragged by the real pointer and snapped after release.
#include "engine/testing/harness.h"
#include "game/game_types.h"
#include "game/menus/drag_planets.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace {

constexpr float kStep = 10 * eng::Harness::kFrame; // one drag event at the default speed

eng::WorldConfig config() {
    game::registerGameTypes();
    return eng::Harness::defaults();
}

// A row at the origin with planets at x = -2, 0 and 2, and a choosing point.
struct Row {
    eng::Harness h{config()};
    eng::Object* row = nullptr;
    eng::Object* choose = nullptr;
    game::DragPlanets* drag = nullptr;

    explicit Row(eng::Vec3 choosePos = {0, 0, 0}) {
        row = h.world().create("Row");
        for (int i = 0; i < 3; ++i) {
            eng::Object* p = h.world().create("Planet" + std::to_string(i), row);
            p->localPosition = {static_cast<float>(2 * i - 2), 0, 0};
        }
        choose = h.world().create("ChoosePos");
        choose->localPosition = choosePos;
        drag = row->add<game::DragPlanets>();
        drag->ChoosePos = choose->ref();
        h.step();
    }
    // Press, one move per offset (screen pixels, y down), no release.
    void moves(eng::Vec2 start, std::initializer_list<eng::Vec2> offsets) {
        h.press(start);
        h.step();
        for (eng::Vec2 o : offsets) {
            start = start + o;
            h.move(start);
            h.step();
        }
    }
    void release() {
        h.release({0, 0});
        h.step();
    }
    float x() const { return row->position().x; }
};

} // namespace

TEST(MenuDragPlanets, CollectsItsOwnNodeThenEveryNodeUnderIt) {
    Row r;
    ASSERT_EQ(r.drag->planets.size(), 4u);
    EXPECT_EQ(r.drag->planets[0].get(), r.row);
    EXPECT_EQ(r.drag->planets[1]->name, "Planet0");
    EXPECT_EQ(r.drag->planets[3]->name, "Planet2");
}

TEST(MenuDragPlanets, PointerLeftOrDownMovesTheRowRightAndRightOrUpMovesItLeft) {
    Row r;
    r.moves({400, 300}, {{-20, 0}, {-5, 0}, {0, 30}});
    EXPECT_NEAR(r.x(), 3 * kStep, 1e-5f);
    EXPECT_FALSE(r.drag->isChoosing);
    EXPECT_EQ(r.drag->first.x, 375);
    EXPECT_EQ(r.drag->first.y, 330);
    r.moves({400, 300}, {{20, 0}, {0, -10}});
    EXPECT_NEAR(r.x(), kStep, 1e-5f);
    EXPECT_EQ(r.row->position().y, 0);
}

TEST(MenuDragPlanets, AStepThatPassesBothTestsEndsWhereItStarted) {
    Row r;
    r.moves({400, 300}, {{-20, -20}, {20, 20}});
    EXPECT_NEAR(r.x(), 0, 1e-6f);
}

TEST(MenuDragPlanets, MovesWithoutAPressDoNotDrag) {
    Row r;
    for (int i = 1; i <= 5; ++i) {
        r.h.move({400 - 10.0f * i, 300});
        r.h.step();
    }
    EXPECT_EQ(r.x(), 0);
    EXPECT_FALSE(r.drag->isChoosing);
}

TEST(MenuDragPlanets, DragSpeedIsWorldUnitsPerSecond) {
    Row r;
    r.drag->dragSpeed = 30;
    r.moves({400, 300}, {{-10, 0}, {-10, 0}});
    EXPECT_NEAR(r.x(), 2 * 30 * eng::Harness::kFrame, 1e-5f);
}

TEST(MenuDragPlanets, ReleaseSnapsInOneFrameToTheNearestPlanetRaisedByItsDistance) {
    Row r({0.5f, 0.25f, 0});
    r.moves({400, 300}, {{-10, 0}, {-10, 0}, {-10, 0}}); // row at x = 0.5
    ASSERT_NEAR(r.x(), 0.5f, 1e-5f);
    r.release();
    // The middle planet (index 2) sits right under the point, 0.25 below it.
    EXPECT_EQ(r.drag->minIndex, 2);
    EXPECT_NEAR(r.drag->minDistance, 0.25f, 1e-5f);
    EXPECT_NEAR(r.drag->MouseUpParentPos.x, 0.5f, 1e-5f);
    EXPECT_NEAR(r.x(), 0.5f, 1e-5f);
    EXPECT_NEAR(r.row->position().y, 0.25f, 1e-5f);
    EXPECT_FALSE(r.drag->isChoosing);
    EXPECT_EQ(r.h.logLines().back(), "2");
    r.h.step(5);
    EXPECT_NEAR(r.row->position().y, 0.25f, 1e-5f); // nothing more once snapped
}

TEST(MenuDragPlanets, LaterPlanetsWinTies) {
    Row r({1, 0, 0}); // midway between the planets at 0 and 2
    r.moves({400, 300}, {});
    r.release();
    EXPECT_EQ(r.drag->minIndex, 3);
    EXPECT_NEAR(r.drag->minDistance, 1, 1e-5f);
    EXPECT_NEAR(r.row->position().y, 1, 1e-5f);
}

TEST(MenuDragPlanets, ALaterReleaseOnlyMovesOnForANearerPlanetThanAnyBefore) {
    Row r({0, 0.5f, 0});
    r.moves({400, 300}, {});
    r.release(); // planet 2 at 0.5: the row is raised to y = 0.5
    ASSERT_EQ(r.drag->minIndex, 2);
    ASSERT_NEAR(r.row->position().y, 0.5f, 1e-5f);
    // Dragged away, nothing is as near as before: the row goes back where it snapped.
    r.moves({400, 300}, {{-30, 0}, {-30, 0}, {-30, 0}, {-30, 0}});
    ASSERT_NEAR(r.x(), 4 * kStep, 1e-5f);
    r.release();
    EXPECT_EQ(r.drag->minIndex, 2);
    EXPECT_NEAR(r.x(), 0, 1e-5f);
    EXPECT_NEAR(r.row->position().y, 0.5f, 1e-5f);
    // Dragged a little the other way, the same planet is nearer than before and wins again.
    r.moves({400, 300}, {{30, 0}, {30, 0}});
    r.release();
    EXPECT_NEAR(r.drag->minDistance, 2 * kStep, 1e-5f);
    EXPECT_NEAR(r.drag->MouseUpParentPos.x, -2 * kStep, 1e-5f);
    EXPECT_NEAR(r.x(), -2 * kStep, 1e-5f);
    EXPECT_NEAR(r.row->position().y, 0.5f + 2 * kStep, 1e-5f);
}

TEST(MenuDragPlanets, APressCancelsAPendingSnap) {
    Row r;
    r.drag->ChoosePos = {};
    r.moves({400, 300}, {});
    r.release();
    EXPECT_TRUE(r.drag->isChoosing); // nothing to choose at: the snap waits
    r.moves({400, 300}, {});
    EXPECT_FALSE(r.drag->isChoosing);
}

TEST(MenuDragPlanets, TheRowsOwnNodeIsNeverChosen) {
    Row r; // the choosing point sits right on the row itself
    r.row->child(1)->localPosition = {0, 5, 0};
    r.moves({400, 300}, {});
    r.release();
    EXPECT_EQ(r.drag->minIndex, 3);
    EXPECT_NEAR(r.drag->minDistance, 2, 1e-5f);
}
