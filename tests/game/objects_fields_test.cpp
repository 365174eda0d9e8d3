/*
 * Checks how a planet's fields and spheres react when the player enters, stays in or leaves their
 * triggers. The fixture loads a level with a second planet, Planet_3, 20 units out, so that its
 * field and sphere can be driven apart from those of Planet_1. Some tests call the trigger
 * handlers directly to isolate one rule, while others step the physics so that real contacts fire
 * them. Field tests read the index held by the player's PlayerMove, and sphere tests read the
 * listener's flags or count the effects played.
 */
#include "game/level/fly_field.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/sphere_listener.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

using game::FlyField;
using game::SphereListener;

namespace {

// Stands in for the player's sphere visibility behaviour, which spheres look up by its name.
// Its type stays out of the process-wide registry, so no other test (and not the real type,
// whenever it is registered) can see it or be replaced by it.
class FakeVisibleManager : public eng::Behaviour {};

eng::Behaviour* addVisibleManager(eng::Object& player) {
    static const eng::TypeInfo fake = [] {
        eng::TypeInfo t;
        t.name = "VisibleManager";
        t.create = [] { return std::make_shared<FakeVisibleManager>(); };
        return t;
    }();
    return player.attach(fake.instantiate());
}

struct FieldTest : ::testing::Test {
    leveltest::LevelWorld lw;
    eng::Object* level = nullptr;
    eng::Object* player = nullptr;

    // Steps one frame after spawning, so a behaviour attached to the player later comes after the
    // level's first step. The extra text is spliced into the object list and must begin with a
    // comma.
    void load(const std::string& extra = "") {
        level = lw.spawn(leveltest::miniLevel("Level_9_9", R"(,
          {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]},
          {"include": "Templates/BlackHoleUnit", "name": "Planet_3", "position": [20, 0],
           "set": {"Field_1": {"name": "Field_3"}, "Sphere_1": {"name": "Sphere_3"}}})" +
                                                               extra));
        player = lw.world().findWithTag("Player");
        lw.step();
    }
    game::PlayerMove& move() { return *player->get<game::PlayerMove>(); }
    FlyField& field(const char* path) { return *level->find(path)->get<FlyField>(); }
    SphereListener& sphere(const char* path) { return *level->find(path)->get<SphereListener>(); }
};

TEST_F(FieldTest, StayingInAFieldNamesItOnEveryStepAndLeavingKeepsTheName) {
    load();
    FlyField& third = field("Planet_3/Field_3");
    third.onTriggerStay(*player);
    EXPECT_TRUE(third.inFlyField);
    // The index is the number in the field's name less one: Field_3 gives 2, and Field_1 gives 0
    // below.
    EXPECT_EQ(move().NowFlyField(), 2);
    third.onTriggerEnd(*player);
    EXPECT_FALSE(third.inFlyField);
    EXPECT_EQ(move().NowFlyField(), 2);
    // Through the physics: the player's own field names itself again.
    lw.h().step(2);
    EXPECT_EQ(move().NowFlyField(), 0);
    EXPECT_TRUE(field("Planet_1/Field_1").inFlyField);
}

TEST_F(FieldTest, OnlyThePlayerCounts) {
    load();
    FlyField& third = field("Planet_3/Field_3");
    eng::Object* other = lw.world().findByName("Far");
    third.onTriggerStay(*other);
    EXPECT_FALSE(third.inFlyField);
    EXPECT_EQ(move().NowFlyField(), 0);
}

TEST_F(FieldTest, AFieldWithoutANumberStillHoldsButNamesNothing) {
    load();
    FlyField& third = field("Planet_3/Field_3");
    // With no number to read, the flag is still set, but the player's index stays at 0 and a line
    // is logged.
    third.object().name = "Field";
    third.onTriggerStay(*player);
    EXPECT_TRUE(third.inFlyField);
    EXPECT_EQ(move().NowFlyField(), 0);
    EXPECT_FALSE(lw.world().log().lines().empty());
}

TEST_F(FieldTest, EnteringASphereSetsEnterThenInsideOneStepLater) {
    load(R"(, {"name": "Probe", "tag": "Player", "layer": "Player", "position": [20, 5],
               "components": [
               {"type": "Body2D"}, {"type": "CircleCollider", "radius": 0.1}]})");
    eng::Object* probe = lw.world().findByName("Probe");
    SphereListener& s = sphere("Planet_3/Sphere_3");
    probe->setPosition({21, 0});
    // One fixed step a frame.
    const float step = 0.0201f;
    // Frames are taken singly because sEnter lasts one step: the next one clears it and sets sIn.
    lw.h().step(1, step);
    EXPECT_TRUE(s.sEnter);
    EXPECT_FALSE(s.sIn);
    lw.h().step(1, step);
    EXPECT_TRUE(s.sIn);
    EXPECT_FALSE(s.sEnter);
    probe->setPosition({20, 5});
    // Leaving has no such delay: a single step clears sIn and sets sExit.
    lw.h().step(1, step);
    EXPECT_FALSE(s.sIn);
    EXPECT_TRUE(s.sExit);
}

TEST_F(FieldTest, OnlySphere_1ChimesAndOnlyWhileThePlayerLivesAndIsWatched) {
    load();
    SphereListener& first = sphere("Planet_1/Sphere_1");
    SphereListener& third = sphere("Planet_3/Sphere_3");
    auto chimes = [&] {
        int n = 0;
        // Matches names that begin with "change", so other effects are not counted.
        for (const std::string& e : lw.effects())
            n += e.rfind("change", 0) == 0;
        return n;
    };
    first.onTriggerBegin(*player);
    first.onTriggerEnd(*player);
    third.onTriggerBegin(*player);
    EXPECT_EQ(chimes(), 0); // the player has no visibility behaviour
    ASSERT_NE(addVisibleManager(*player), nullptr);
    // Started again by hand, since the behaviour was attached after load had already stepped the
    // level.
    first.onStarted();
    third.onStarted();
    for (int i = 0; i < 30; ++i) {
        first.onTriggerBegin(*player);
        first.onTriggerEnd(*player);
    }
    third.onTriggerBegin(*player);
    // Thirty rounds of one entry and one exit give 60, so the entry into Sphere_3 added nothing.
    EXPECT_EQ(chimes(), 60);
    for (const std::string& e : lw.effects()) {
        if (e.rfind("change", 0) == 0) {
            EXPECT_TRUE(e >= "change1" && e <= "change5") << e;
        }
    }
    move().IsDead = true;
    first.onTriggerBegin(*player);
    EXPECT_EQ(chimes(), 60);
}

} // namespace
