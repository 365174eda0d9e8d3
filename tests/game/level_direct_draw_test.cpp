#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "level_fixture.h"
#include "same_drawing.h"
#include <gtest/gtest.h>

// Turned sprites and trails drawn straight onto the software renderer's surface must show the
// pixels SDL draws for them: a real level with turning mines, played through the pointer, drawn
// both ways side by side.

using drawtest::samePixels;
using drawtest::Sdl;

TEST(DirectDraw, ALevelOfTurningSpritesDrawnOntoTheSurfaceMatchesSdlsDrawing) {
    Sdl sdl;
    std::string why;
    auto directOn = eng::sdl::Display::offscreen(640, 360, why);
    auto sdlOn = eng::sdl::Display::offscreen(640, 360, why);
    ASSERT_TRUE(directOn && sdlOn) << why;
    ASSERT_TRUE(directOn->pixels());
    {
        leveltest::LevelWorld lw;
        lw.seenTips();
        lw.world().setScreenSize({640, 360});
        ASSERT_TRUE(lw.open("Level_2_1"));
        eng::sdl::Renderer direct(directOn->renderer()), plain(sdlOn->renderer());
        lw.h().run(3.6f); // the countdown
        lw.h().press({320, 180});
        int compared = 0, drawnDirectly = 0;
        for (int i = 0; i < 240; ++i) {
            lw.h().step();
            direct.draw(lw.world(), directOn->pixels());
            plain.draw(lw.world());
            drawnDirectly += direct.shownFrame().drawnDirectly();
            EXPECT_EQ(plain.shownFrame().drawnDirectly(), 0);
            if (i % 12 != 11) continue;
            EXPECT_TRUE(samePixels(direct, plain)) << "frame " << i;
            ++compared;
        }
        EXPECT_EQ(compared, 20);
        EXPECT_GT(drawnDirectly, 240); // more than one turned sprite a frame
    }
}
