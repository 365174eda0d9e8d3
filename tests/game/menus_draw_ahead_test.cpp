// The menu names to the renderer the big pictures of the screen a tap shows next, so that
// they are decoded before that frame. Without a renderer the names wait in the loader.
#include "engine/assets/assets.h"
#include "menus_fixture.h"
#include <algorithm>

namespace {

using menutest::Menu;

// The names waiting, and whether one ends with `tail`.
struct Named {
    std::vector<std::string> files;
    bool has(const std::string& tail) const {
        return std::any_of(files.begin(), files.end(), [&](const std::string& f) {
            return f.size() >= tail.size() &&
                   f.compare(f.size() - tail.size(), tail.size(), tail) == 0;
        });
    }
};

Named named(Menu& m) {
    return {m.world().assets().takeDrawAhead()};
}

void seen(eng::Preferences& p) {
    p.setInt("isFirstIn", 0);
}

TEST(MenuDrawAhead, TheTitleNamesTheSelectScreenAndOnAFirstStartTheOpening) {
    Menu first;
    Named a = named(first);
    EXPECT_TRUE(a.has("Story/open-1.png"));
    EXPECT_TRUE(a.has("PlanetsSprite/planet-1-1.png"));
    EXPECT_FALSE(a.has("UI/diary_cover.png")); // a panel two taps away

    Menu again(seen);
    Named b = named(again);
    EXPECT_FALSE(b.has("Story/open-1.png"));
    EXPECT_TRUE(b.has("PlanetsSprite/planet-1-1.png"));
}

TEST(MenuDrawAhead, TheSelectScreenNamesThePanelsAPlanetOpensAndAPanelItsLevel) {
    Menu m(seen);
    m.toSelect();
    EXPECT_TRUE(named(m).has("UI/diary_cover.png"));
    m.tap(m.planet(0));
    EXPECT_TRUE(named(m).has("Backgrounds/home-sky.png"));
}

TEST(MenuDrawAhead, APlayingLevelKeepsNamingTheMenuItReturnsTo) {
    Menu m(seen);
    m.toSelect();
    m.levels()->OpenNormalLevel("Level_0_1");
    m.h().step(2);
    for (int round = 0; round < 3; ++round) {
        named(m);
        m.h().step(150);
        Named n = named(m);
        EXPECT_TRUE(n.has("Backgrounds/space-0.png")) << round;
        EXPECT_TRUE(n.has("PlanetsSprite/planet-1-1.png")) << round;
    }
}

} // namespace
