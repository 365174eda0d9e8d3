// Sphere visibility on the player, and hidden light revealed by a sphere trigger.
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/sphere_listener.h"
#include "game/objects/sphere_trigger.h"
#include "game/objects/visible_manager.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

using game::GameManager;
using game::SphereListener;

namespace {

// Three spheres far from the player, outermost first, each with a child and a grandchild.
const char* kSpheres = R"(,
  {"include": "Templates/Food", "name": "Keep", "position": [0, 30]},
  {"name": "Spheres", "position": [20, 0], "children": [
    {"name": "Outer", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/sphere_lit",
       "color": "#80FFFF66"}, {"type": "SphereListener"}],
     "children": [{"name": "Spark", "children": [{"name": "Dot"}]}]},
    {"name": "Middle", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/sphere_lit"},
       {"type": "SphereListener"}],
     "children": [{"name": "Spark", "children": [{"name": "Dot", "active": false}]}]},
    {"name": "Inner", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/sphere_lit"},
       {"type": "SphereListener"}],
     "children": [{"name": "Spark"}]}]})";

// Fixture that puts a VisibleManager on the player. The spheres report entries and exits through
// flags on their SphereListener, which tests either raise by hand with report() or leave to real
// contacts.
struct SphereTest : ::testing::Test {
    SphereTest() { lw.seenTips(); }
    leveltest::LevelWorld lw;
    eng::Object* level = nullptr;

    // The listeners argument is a JSON array of object paths. Its order, outermost sphere first,
    // tells the manager which sphere is the neighbour of which.
    void load(const std::string& listeners, const std::string& extra = kSpheres,
              const std::string& name = "Level_9_9") {
        std::string json = leveltest::miniLevel(name, extra, "[1.5, 0]",
                                                R"("BlackForcebase": 0, "canRotate": false)");
        // The visibility behaviour goes on the player.
        std::string at = R"("include": "Templates/Player",)";
        // Splices a components list in right after the player's include. The level text must
        // contain that exact string, because replace throws when the search has failed.
        json.replace(json.find(at), at.size(),
                     at + R"( "components": [{"type": "VisibleManager", "sphereListeners": )" +
                         listeners + "}],");
        level = lw.spawn(json);
        lw.step();
    }
    eng::Object& obj(const std::string& path) { return *level->find(path); }
    SphereListener& sphere(const char* name) {
        return *obj(std::string("Spheres/") + name).get<SphereListener>();
    }
    float alpha(const char* name) {
        return obj(std::string("Spheres/") + name).get<eng::SpriteRenderer>()->color.a;
    }
    // A sphere counts as lit when each direct child is active and so is that child's first child,
    // if it has one. Further levels are not looked at, and a sphere without children would count
    // as lit.
    bool lit(const char* name) {
        eng::Object& s = obj(std::string("Spheres/") + name);
        for (auto& c : s.children())
            if (!c->activeSelf() || (c->child(0) && !c->child(0)->activeSelf())) return false;
        return true;
    }
    // One frame in which only `name` reports an entry (or an exit).
    void report(const char* name, bool enter) {
        SphereListener& s = sphere(name);
        (enter ? s.sEnter : s.sExit) = true;
        lw.step();
        // The flags are signals for one frame. Left standing, they would be taken for another
        // entry or exit on the next step.
        s.sEnter = s.sExit = false;
    }
};

const char* kThree = R"(["Spheres/Outer", "Spheres/Middle", "Spheres/Inner"])";

TEST_F(SphereTest, EverySphereStartsInvisibleWithItsChildrenHiddenKeepingItsColour) {
    load(kThree);
    for (const char* n : {"Outer", "Middle", "Inner"}) {
        EXPECT_EQ(alpha(n), 0) << n;
        EXPECT_FALSE(obj(std::string("Spheres/") + n + "/Spark").activeSelf()) << n;
    }
    // Outer is authored as #80FFFF66, so its alpha starts at 0.4 and must be driven to 0, while
    // red stays at 128 of 255 and green at full.
    eng::Color c = obj("Spheres/Outer").get<eng::SpriteRenderer>()->color;
    EXPECT_NEAR(c.g, 1, 1e-3f);
    EXPECT_NEAR(c.r, 128 / 255.0f, 1e-3f);
}

TEST_F(SphereTest, GoingInLightsTheInnerAndDimsTheOuterAndComingOutReverses) {
    load(kThree);
    report("Outer", true);
    EXPECT_EQ(alpha("Outer"), 1);
    EXPECT_TRUE(lit("Outer"));
    // Entering the next sphere inwards makes it the current one, with alpha 1 and its children
    // shown. The one outside drops to 0.2 with its children hidden again.
    report("Middle", true);
    EXPECT_FLOAT_EQ(alpha("Outer"), 0.2f);
    EXPECT_FALSE(lit("Outer"));
    EXPECT_EQ(alpha("Middle"), 1);
    // The Dot under Middle is inactive in the level data, so this passes only if activation
    // reaches below the direct children.
    EXPECT_TRUE(lit("Middle")); // the hidden grandchild shows too
    // Leaving Middle hands the light back to Outer. Middle drops to 0.2, not to 0, since it has
    // been visited, whereas Inner was never entered and stays at 0.
    report("Middle", false);
    EXPECT_FLOAT_EQ(alpha("Middle"), 0.2f);
    EXPECT_FALSE(lit("Middle"));
    EXPECT_EQ(alpha("Outer"), 1);
    EXPECT_TRUE(lit("Outer"));
    EXPECT_EQ(alpha("Inner"), 0);
}

TEST_F(SphereTest, ALoneSphereStaysInvisibleAndAWinTakesEverySphereAway) {
    load(R"(["Spheres/Outer"])");
    // With a single listener the entry has no effect, so the sphere keeps the alpha of 0 it was
    // given at the start.
    report("Outer", true);
    EXPECT_EQ(alpha("Outer"), 0);
    lw.world().destroy(level);
    lw.step();
    load(kThree);
    report("Outer", true);
    // Outer is lit while the other two are still invisible, so the win has to switch off spheres
    // in either state.
    GameManager::_instance()->isWin = true;
    lw.step();
    for (const char* n : {"Outer", "Middle", "Inner"})
        EXPECT_FALSE(obj(std::string("Spheres/") + n).activeSelf()) << n;
}

TEST_F(SphereTest, TheRealPlayerCrossingNestedSpheresLightsThem) {
    // Planet_1's own sphere (radius 2.4) and an inner one of radius 1.2 around its hole.
    load(R"(["Planet_1/Sphere_1", "Inner"])", R"(,
      {"include": "Templates/Food", "name": "Keep", "position": [0, 30]},
      {"name": "Inner", "layer": "Sphere", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/sphere_lit"},
        {"type": "CircleCollider", "radius": 1.2, "isTrigger": true}, {"type": "SphereListener"}],
       "children": [{"name": "Spark"}]})");
    // Here the flags come from physics contacts, so each move is followed by a few frames for them
    // to be reported and handled.
    lw.step(3);
    auto* outer = obj("Planet_1/Sphere_1").get<eng::SpriteRenderer>();
    auto* inner = obj("Inner").get<eng::SpriteRenderer>();
    EXPECT_EQ(outer->color.a, 1); // the player starts inside it
    // At 0.8 from the hole the player is inside both circles, of radius 1.2 and 2.4, which counts
    // as entering the inner sphere.
    GameManager::_instance()->m_player->object().setPosition({0.8f, 0, 0});
    lw.step(3);
    EXPECT_FLOAT_EQ(outer->color.a, 0.2f);
    EXPECT_EQ(inner->color.a, 1);
    EXPECT_TRUE(obj("Inner/Spark").activeSelf());
    // At 1.8 the player has left the inner circle but not the outer one, so the outer lights up
    // again.
    GameManager::_instance()->m_player->object().setPosition({1.8f, 0, 0});
    lw.step(3);
    EXPECT_EQ(outer->color.a, 1);
    EXPECT_FLOAT_EQ(inner->color.a, 0.2f);
}

// A trigger on the player's circle with two hidden pieces, and the planet it weakens.
const char* kHidden = R"(,
  {"name": "PlayGround", "children": [
    {"include": "Templates/Food", "name": "Keep", "position": [0, 30]},
    {"name": "Moon", "position": [-6, 0], "tag": "BlackHole", "layer": "BlackHole",
     "components": [{"type": "CircleCollider", "radius": 0.3, "isTrigger": true}],
     "children": [{"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/blackhole"}],
                   "children": [{"name": "glow", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/glow"}]}]}]},
    {"name": "Trigger", "position": [0, 5], "layer": "Sphere", "components": [
       {"type": "CircleCollider", "radius": 0.3, "isTrigger": true},
       {"type": "SphereTrigger", "planetSprite": "PlayGround/Moon/Sprite"}],
     "children": [{"name": "HideFood", "children": [
       {"include": "Templates/Food", "name": "H1", "position": [0, 3]},
       {"include": "Templates/Food", "name": "H2", "position": [2, 3], "active": false}]}]},
    {"name": "Bare", "position": [0, -5], "layer": "Sphere", "components": [
       {"type": "CircleCollider", "radius": 0.3, "isTrigger": true}, {"type": "SphereTrigger"}],
     "children": [{"name": "HideFood", "children": [
       {"include": "Templates/Food", "name": "H3", "position": [0, -3]}]}]}]})";

// Reuses the sphere fixture with an empty listener list, so sphere visibility plays no part, and
// adds helpers for the trigger that reveals hidden food.
struct HiddenTest : SphereTest {
    void load() {
        // This load() hides the inherited one, hence the qualified call.
        SphereTest::load("[]", kHidden, "Level_7_3");
        GameManager::_instance()->m_player->CanStart = true;
    }
    float spriteAlpha(const std::string& path) {
        return obj(path).get<eng::SpriteRenderer>()->color.a;
    }
    // Puts the player on a trigger for two frames and then takes it away for two more. Four frames
    // in all leave a fade of about a second barely begun when this returns.
    void touch(const char* trigger) {
        GameManager::_instance()->m_player->object().setPosition(obj(trigger).position());
        lw.step(2);
        GameManager::_instance()->m_player->object().setPosition({1.5f, 0, 0});
        lw.step(2);
    }
};

TEST_F(HiddenTest, HiddenLightStartsTransparentAndStillCountsUnderPlayGround) {
    load();
    EXPECT_FALSE(obj("PlayGround/Trigger/HideFood").activeSelf());
    // The sprites are already transparent while their parent is inactive, so switching HideFood on
    // later cannot flash them at full strength.
    EXPECT_EQ(spriteAlpha("PlayGround/Trigger/HideFood/H1"), 0);
    EXPECT_EQ(spriteAlpha("PlayGround/Trigger/HideFood/H2"), 0);
    // Food counts towards the total even when it is inactive itself, like H2, or sits under an
    // inactive parent. Without that, the level could be won before the hidden pieces were found.
    EXPECT_EQ(GameManager::_instance()->foodAmount, 4); // Keep, H1, H2, H3
}

TEST_F(HiddenTest, TheFirstContactRevealsFadesInAndWeakensThePlanetOnlyOnce) {
    load();
    touch("PlayGround/Trigger");
    EXPECT_TRUE(obj("PlayGround/Trigger/HideFood").activeSelf());
    // The contact switches off two colliders: the planet's, so it no longer touches the player,
    // and the trigger's own, so physics reports no second contact.
    EXPECT_FALSE(obj("PlayGround/Moon").get<eng::CircleCollider>()->enabled());
    EXPECT_FALSE(obj("PlayGround/Trigger").get<eng::CircleCollider>()->enabled());
    float midway = spriteAlpha("PlayGround/Trigger/HideFood/H1");
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    lw.run(1.1f);
    EXPECT_EQ(spriteAlpha("PlayGround/Trigger/HideFood/H1"), 1);
    EXPECT_EQ(spriteAlpha("PlayGround/Trigger/HideFood/H2"), 1); // inactive ones fade too
    // The planet stays faintly visible at 0.3, while its glow, a child of that sprite, goes out
    // completely.
    EXPECT_NEAR(spriteAlpha("PlayGround/Moon/Sprite"), 0.3f, 1e-3f);
    EXPECT_NEAR(spriteAlpha("PlayGround/Moon/Sprite/glow"), 0, 1e-3f);

    // Revealed twice: nothing fades again and no light is added or lost.
    auto* trigger = obj("PlayGround/Trigger").get<game::SphereTrigger>();
    // An alpha of 0.5 serves as a marker, because a second fade would move it away from that
    // value.
    obj("PlayGround/Trigger/HideFood/H1").get<eng::SpriteRenderer>()->color.a = 0.5f;
    // Calling the handler directly bypasses the disabled collider, so this tests that the trigger
    // itself remembers having fired.
    trigger->onTriggerBegin(GameManager::_instance()->m_player->object());
    lw.run(1.1f);
    EXPECT_EQ(spriteAlpha("PlayGround/Trigger/HideFood/H1"), 0.5f);
    EXPECT_EQ(GameManager::_instance()->foodAmount, 4);
}

TEST_F(HiddenTest, ATriggerWithoutAPlanetRevealsItsLightOnly) {
    load();
    touch("PlayGround/Bare");
    EXPECT_TRUE(obj("PlayGround/Bare/HideFood").activeSelf());
    // Bare names no planet sprite, so the Moon must keep its collider and its full alpha even
    // though it is in the same level.
    EXPECT_TRUE(obj("PlayGround/Moon").get<eng::CircleCollider>()->enabled());
    EXPECT_EQ(spriteAlpha("PlayGround/Moon/Sprite"), 1);
}

} // namespace
