#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "level_fixture.h"
#include "same_drawing.h"
#include <gtest/gtest.h>
#include <map>

// A level in play drawn only where it changed must show the same pixels as one drawn whole,
// and the lines of text and copies made while it plays must not force whole frames: a real
// level with turning black holes, a counter and a moving player, played through the pointer,
// drawn both ways side by side.

using drawtest::samePixels;

TEST(PartialDraw, ALevelInPlayIsDrawnInPartsWithTheWholeFramesPixels) {
    using Drawn = eng::sdl::Renderer::Drawn;
    drawtest::TwoScreens screens(640, 360);
    ASSERT_TRUE(screens.ready()) << screens.why;
    eng::sdl::Display *partsOn = screens.parts.get(), *wholeOn = screens.whole.get();
    {
        leveltest::LevelWorld lw;
        lw.seenTips();
        lw.world().setScreenSize({640, 360});
        ASSERT_TRUE(lw.open("Level_4_3"));
        eng::sdl::Renderer parts(partsOn->renderer()), whole(wholeOn->renderer());
        lw.h().run(3.6f); // the countdown
        lw.h().press({320, 180});
        lw.h().run(8.0f); // the camera settles
        std::map<Drawn, int> count;
        int compared = 0;
        for (int i = 0; i < 240; ++i) {
            lw.h().step();
            ++count[parts.show(lw.world(), *partsOn)];
            whole.draw(lw.world(), wholeOn->pixels());
            if (i % 10 != 9) continue;
            EXPECT_TRUE(samePixels(parts, whole)) << "frame " << i;
            ++compared;
        }
        EXPECT_EQ(compared, 24);
        EXPECT_GT(count[Drawn::Part], 220);
        EXPECT_LT(count[Drawn::Full], 15);
    }
}
