#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "menus_fixture.h"
#include "same_drawing.h"
#include <gtest/gtest.h>
#include <map>

// A screen drawn only where it changed must show the same pixels as one drawn whole: the real
// title and opening scene, played through the pointer, drawn both ways side by side.

using drawtest::samePixels;

TEST(PartialDraw, TheTitleAndOpeningSceneDrawnInPartsMatchWholeFrames) {
    using Drawn = eng::sdl::Renderer::Drawn;
    drawtest::TwoScreens screens(640, 360);
    ASSERT_TRUE(screens.ready()) << screens.why;
    eng::sdl::Display *partsOn = screens.parts.get(), *wholeOn = screens.whole.get();
    ASSERT_TRUE(partsOn->presentsParts());
    {
        menutest::Menu m;
        m.world().setScreenSize({640, 360});
        // Both draw every frame: the kept copies of tinted pictures then follow the same
        // history.
        eng::sdl::Renderer parts(partsOn->renderer()), whole(wholeOn->renderer());
        std::map<Drawn, int> count;
        int compared = 0;
        auto play = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                m.h().step();
                ++count[parts.show(m.world(), *partsOn)];
                whole.draw(m.world());
                if (i % 15 != 14) continue;
                EXPECT_TRUE(samePixels(parts, whole)) << "frame " << i;
                ++compared;
            }
        };
        play(90); // the title, its line fading in and out
        m.tap("TitlePanel/TapToStartButton");
        play(450); // the opening scene's first pictures and their fades
        EXPECT_EQ(compared, 36);
        EXPECT_GT(count[Drawn::Part], 60);
        EXPECT_GT(count[Drawn::None], 100); // the still stretches between fades
        EXPECT_GT(count[Drawn::Full], 0);
    }
}
