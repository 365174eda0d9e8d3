// The camera keeps each level's play width in view from 4:3 to 21:9, and gives it back when
// the level goes.
#include "engine/render/camera.h"
#include "engine/world/world.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

namespace {

TEST(Framing, NarrowScreensWidenTheViewWideOnesKeepItsHeight) {
    struct Case {
        float w, h;
        float halfWidth, halfHeight; // in view, world units
    };
    for (Case c :
         {Case{1024, 768, 7.2f, 5.4f}, Case{1280, 720, 8.889f, 5}, Case{2560, 1080, 11.852f, 5}}) {
        SCOPED_TRACE(c.w);
        leveltest::LevelWorld lw;
        lw.world().setScreenSize({c.w, c.h});
        ASSERT_NE(lw.open("Level_0_2"), nullptr);
        lw.step();
        eng::Camera* cam = eng::Camera::main(lw.world());
        ASSERT_NE(cam, nullptr);
        EXPECT_NEAR(cam->halfExtents().x, c.halfWidth, 1e-2f);
        EXPECT_NEAR(cam->halfExtents().y, c.halfHeight, 1e-2f);
        // The outer orbit of either hole (6.63 from the centre) and its hearts stay in view.
        EXPECT_GT(cam->halfExtents().x, 6.63f + 0.4f);
        game::LevelManager::_instance()->ReturnMainLevel();
        lw.run(1.2f);
        EXPECT_NEAR(cam->halfExtents().y, 5, 1e-3f);
    }
}

} // namespace
