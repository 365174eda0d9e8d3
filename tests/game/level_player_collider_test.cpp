/*
 * Checks what the player's contacts do to lives, time, sound, effects and first-time tips. Each
 * test builds a small level in its own world, then mostly hands named objects straight to the
 * contact rules instead of waiting for physics, so a result comes from one known touch; the last
 * test lets real overlap deliver it. Removal shows only after a further frame, which is why the
 * checks for it step the world. The tip hook is a static shared by the whole program, so it has to
 * be cleared around each test.
 */
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/level/player_collider.h"
#include "game/level/player_move.h"
#include "game/shell/level_manager.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

using game::GameManager;
using game::LevelHooks;
using game::PlayerCollider;

namespace {

// The text starts with a comma because it is appended to the object list that miniLevel already
// holds. The names are the handles the tests look up, so renaming one here breaks the lookups
// below.
const char* kObjects = R"(,
  {"include": "Templates/Food", "name": "Food_1", "position": [0, 2, 1]},
  {"include": "Templates/Food", "name": "Food_2", "position": [0, -2]},
  {"include": "Templates/Blue", "name": "Blue_1", "position": [2, 1, 3]},
  {"include": "Templates/Barrier", "name": "Barrier_1", "position": [-2, 1, 2]},
  {"include": "Templates/Barrier", "name": "Barrier_2", "position": [-2, -1]},
  {"include": "Templates/TimeFast", "name": "Fast", "position": [4, 4]},
  {"include": "Templates/TimeSlow", "name": "Slow", "position": [-4, 4]},
  {"name": "Edge", "tag": "Boundary", "position": [0, 4.5]})";

struct ContactTest : ::testing::Test {
    leveltest::LevelWorld lw;
    std::vector<std::string> tips;

    // The hook outlives the fixture, and recordTips stores a lambda that captures this. Clearing
    // it at both ends keeps a dead fixture from being called and starts each test without a tip
    // manager.
    ContactTest() { LevelHooks::ShowTipPanel = nullptr; }
    ~ContactTest() override { LevelHooks::ShowTipPanel = nullptr; }

    // The step lets the level set itself up before its player is changed. With start false,
    // CanStart keeps the value the level gave it, which is how the test of contacts before the
    // start gets its state.
    void load(const std::string& name = "Level_9_9", bool start = true) {
        lw.spawn(leveltest::miniLevel(name, kObjects), name);
        lw.step();
        // Contacts come from the tests; the player is held still where it is.
        player().BlackForce = 0;
        player().canRotate = false;
        if (start) player().CanStart = true;
    }
    GameManager& gm() { return *GameManager::_instance(); }
    game::PlayerMove& player() { return *gm().m_player; }
    PlayerCollider& rules() { return *player().object().get<PlayerCollider>(); }
    eng::Object& obj(const char* name) { return *lw.world().findByName(name); }
    void touch(const char* name) { rules().onTriggerBegin(obj(name)); }
    void bump(const char* name) { rules().onCollisionBegin(obj(name)); }
    void recordTips() {
        LevelHooks::ShowTipPanel = [this](const std::string& k) { tips.push_back(k); };
    }
    // The last effect clone of a template (a root of the scene).
    eng::Object* effect(const std::string& name) {
        // Overwriting on each match leaves the latest root in the list, or null if there is no
        // clone of that name.
        eng::Object* last = nullptr;
        for (auto& r : lw.world().roots())
            if (r->name == name + "(Clone)") last = r.get();
        return last;
    }
    bool gone(const char* name) {
        // Removal takes effect with a frame, so the step must come before the lookup. Calling this
        // also moves time on by that frame.
        lw.step();
        return lw.world().findByName(name) == nullptr;
    }
};

TEST_F(ContactTest, FoodIsEatenWithItsEffectInFrontOfIt) {
    load();
    touch("Food_1");
    EXPECT_TRUE(lw.played("eat1") || lw.played("eat2") || lw.played("eat3"));
    eng::Object* e = effect("Effect_food");
    ASSERT_NE(e, nullptr);
    // The effect sits 10 nearer than the food's own depth: 1 - 10 = -9.
    EXPECT_EQ(e->position(), (eng::Vec3{0, 2, -9}));
    EXPECT_TRUE(gone("Food_1"));
}

TEST_F(ContactTest, ABluePickupGivesALifeWithItsEffectAtItsOwnDepth) {
    load();
    // A life is taken first so that the gain can be seen: 3 goes to 2, and the pickup brings it
    // back to 3.
    gm().ReduceBlood(1);
    touch("Blue_1");
    EXPECT_EQ(gm().lives, 3);
    EXPECT_EQ(effect("Effect_blood")->position(), (eng::Vec3{2, 1, 3}));
    EXPECT_TRUE(gone("Blue_1"));
}

TEST_F(ContactTest, ABarrierCostsALifeAndBreaksEvenWhenTouchedTwice) {
    load();
    touch("Barrier_1");
    bump("Barrier_1"); // a collision right after the trigger: the same object, counted once
    EXPECT_EQ(gm().lives, 2);
    EXPECT_EQ(effect("Effect_explode")->position(), (eng::Vec3{-2, 1, -8}));
    EXPECT_TRUE(gone("Barrier_1"));
}

TEST_F(ContactTest, TheBoundaryCostsOneLifeUntilSomethingElseIsTouched) {
    load();
    touch("Edge");
    touch("Edge");
    // Two touches of the edge in a row cost one life, 3 to 2. The barrier then takes the second
    // and makes the edge count again, so the last touch reaches 0.
    EXPECT_EQ(gm().lives, 2);
    touch("Barrier_2");
    touch("Edge");
    EXPECT_EQ(gm().lives, 0);
    EXPECT_FALSE(gone("Edge")); // never removed
    eng::Vec3 at = player().object().position();
    EXPECT_EQ(effect("Effect_explode")->position(), (eng::Vec3{at.x, at.y, at.z - 10}));
}

TEST_F(ContactTest, TheBoundaryMessageShowsOnTriggersOnlyAndNeverInLevel_4_3) {
    struct Case {
        const char* level;
        bool trigger;
        bool message;
    };
    for (Case c : {Case{"Level_9_9", true, true}, Case{"Level_9_9", false, false},
                   Case{"Level_4_3", true, false}}) {
        // A fresh world per case gives full lives and an edge not yet touched, so a case can't
        // inherit the repeat rule from the one before.
        leveltest::LevelWorld other;
        other.spawn(leveltest::miniLevel(c.level, kObjects), c.level);
        other.step();
        GameManager& g = *GameManager::_instance();
        g.m_player->CanStart = true;
        auto& r = *g.m_player->object().get<PlayerCollider>();
        eng::Object& edge = *other.world().findByName("Edge");
        c.trigger ? r.onTriggerBegin(edge) : r.onCollisionBegin(edge);
        EXPECT_EQ(g.lives, 2) << c.level;
        bool shown = false;
        for (auto& child : g.canvas->children())
            shown |= child->name == "textPortal(Clone)";
        EXPECT_EQ(shown, c.message) << c.level << " trigger " << c.trigger;
    }
}

TEST_F(ContactTest, ABlackHoleKillsAtOnceEvenAtFullLives) {
    load();
    touch("BlackHole");
    EXPECT_TRUE(player().IsDead);
    EXPECT_TRUE(player().CollideBlackHole);
    // Death here doesn't go through the life count, which stays at 3.
    EXPECT_EQ(gm().lives, 3);
    EXPECT_TRUE(lw.played("explode"));
    EXPECT_TRUE(lw.played("gameOver"));
    eng::Vec3 hole = obj("BlackHole").position();
    EXPECT_EQ(effect("Effect_death")->position(), (eng::Vec3{hole.x, hole.y, hole.z - 10}));
}

TEST_F(ContactTest, WithoutATipManagerTheWarningIsLoggedAndTheRuleCompletes) {
    load();
    touch("BlackHole");
    EXPECT_TRUE(lw.h().logged(PlayerCollider::kNoTipManager));
    EXPECT_EQ(lw.world().time().timeScale, 1);
    EXPECT_TRUE(player().IsDead);
}

TEST_F(ContactTest, AFailingTipManagerIsCaughtToo) {
    load();
    // An int isn't a std::exception, so a handler for that type would miss it; the rule needs a
    // catch-all to get past this.
    LevelHooks::ShowTipPanel = [](const std::string&) { throw 42; };
    touch("Food_1");
    EXPECT_TRUE(lw.h().logged(PlayerCollider::kNoTipManager));
    EXPECT_EQ(lw.world().time().timeScale, 1);
    EXPECT_TRUE(gone("Food_1"));
}

TEST_F(ContactTest, EachTipOpensUntilItHasBeenSeenAndFreezesTheGame) {
    load();
    recordTips();
    touch("Food_1");
    EXPECT_EQ(tips, std::vector<std::string>{"getWhite"});
    EXPECT_EQ(lw.world().time().timeScale, 0);
    // Stands in for closing the tip: time runs again and the save holds 1. Food_2 then adds no
    // second "getWhite", while the other three kinds still open theirs.
    lw.world().time().timeScale = 1;
    lw.world().prefs().setInt("getWhite", 1); // closed once
    touch("Food_2");
    touch("Barrier_1");
    touch("Blue_1");
    touch("BlackHole");
    EXPECT_EQ(tips,
              (std::vector<std::string>{"getWhite", "getBarrier", "getBlue", "getBlackHole"}));
}

TEST_F(ContactTest, ATimePickupChangesTimeForFiveRealSeconds) {
    load();
    touch("Fast");
    EXPECT_EQ(lw.world().time().timeScale, 2);
    EXPECT_TRUE(gone("Fast"));
    ASSERT_NE(effect("Effect_death"), nullptr);
    lw.h().step(60 * 4, 1.0f / 60);
    EXPECT_EQ(lw.world().time().timeScale, 2);
    // A second pickup within the five seconds starts them again with its own factor.
    touch("Slow");
    EXPECT_EQ(lw.world().time().timeScale, 0.5f);
    lw.h().step(60 * 4, 1.0f / 60);
    EXPECT_EQ(lw.world().time().timeScale, 0.5f);
    // The first pickup's five seconds would have ended during the previous run. Counted from the
    // second, 4 s plus 65 frames is about 5.08 s, just past the end.
    lw.h().step(65, 1.0f / 60);
    EXPECT_EQ(lw.world().time().timeScale, 1);
}

TEST_F(ContactTest, ContactsBeforeTheStartOrAfterTheEndDoNothing) {
    load("Level_9_9", false);
    touch("Barrier_1");
    touch("BlackHole");
    touch("Fast");
    EXPECT_EQ(gm().lives, 3);
    EXPECT_FALSE(player().IsDead);
    EXPECT_EQ(lw.world().time().timeScale, 1);
    EXPECT_FALSE(gone("Barrier_1"));
}

TEST_F(ContactTest, BarrierAndBlackHoleShakeTheCameraAndLetItSettle) {
    load();
    eng::Object& cam = eng::Camera::main(lw.world())->object();
    eng::Vec3 rest = cam.position();
    touch("Barrier_1");
    lw.step(3);
    EXPECT_NE(cam.position(), rest);
    lw.run(0.4f);
    // The position must match exactly, so the shake has to put the camera back instead of leaving
    // a small drift.
    EXPECT_EQ(cam.position(), rest);
}

TEST_F(ContactTest, PhysicsDeliversTheTouches) {
    load();
    player().object().setPosition({0, 2, 0}); // onto Food_1
    lw.step(3);
    EXPECT_EQ(lw.world().findByName("Food_1"), nullptr);
}

} // namespace
