/*
 * Exercises small independent behaviours: blinking, spinning, swinging, scrolling, chasing a tap,
 * fading, dimming and timed removal. Most tests spawn a few JSON objects under one root, run a
 * known number of frames and compare a value with one worked out from the behaviour's rate. Blink
 * is defined here and registered during static initialisation, so the JSON can name it by the time
 * a test runs. The static flag ForTest::noBarrier is shared between tests, so the fixture clears
 * it on the way out.
 */
#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/trigger_box.h"
#include "game/level/game_manager.h"
#include "game/objects/change_children.h"
#include "game/objects/fade_sprite.h"
#include "game/objects/follow_mouse.h"
#include "game/objects/for_test.h"
#include "game/objects/rotate.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

using game::GameManager;

namespace {

// The example behaviour of engine/README.md, written as the guide writes it.
class Blink : public eng::Behaviour {
  public:
    // Seconds between two switches. The value in the level data replaces this default through
    // describe().
    float period = 0.5f;

    static void describe(eng::TypeBuilder<Blink>& t) { t.field("period", &Blink::period); }
    void tick() override {
        elapsed_ += world().time().deltaTime;
        if (elapsed_ < period) return;
        // Subtracting the period instead of resetting to zero carries the surplus over, so the
        // rhythm does not drift. With a period of 0.25 and frames of 0.1, the third tick reaches
        // 0.3, switches the sprite and keeps 0.05. At most one switch happens per tick, however
        // long the frame was.
        elapsed_ -= period;
        // Without a sprite the timer still runs and nothing else happens.
        if (auto* sprite = object().get<eng::SpriteRenderer>())
            sprite->setEnabled(!sprite->enabled());
    }

  private:
    float elapsed_ = 0;
};
// The comma expression registers the type and then yields true, which gives the call a constant to
// initialise and so runs it before main.
[[maybe_unused]] const bool kBlinkKnown = (eng::Registry::get().add<Blink>("Blink"), true);

struct SmallTest : ::testing::Test {
    leveltest::LevelWorld lw;
    eng::Object* root = nullptr;

    ~SmallTest() override { game::ForTest::noBarrier = false; }
    void load(const std::string& children) {
        // Takes one or more JSON objects separated by commas. They become children of Props, and
        // obj() looks up paths relative to that root.
        root = lw.spawn(R"({"name": "Props", "children": [)" + children + "]}");
    }
    eng::Object& obj(const char* path) { return *root->find(path); }
};

TEST_F(SmallTest, BlinkHidesItsSpriteAfterItsPeriodAndShowsItAgain) {
    load(R"({"name": "Lamp", "components": [{"type": "SpriteRenderer"},
                                           {"type": "Blink", "period": 0.25}]})");
    auto* sprite = obj("Lamp").get<eng::SpriteRenderer>();
    // At 0.3 seconds one period of 0.25 has passed. The next run ends at 0.55, after the second
    // switch at 0.5 and before a third at 0.75.
    lw.run(0.3f);
    EXPECT_FALSE(sprite->enabled());
    lw.run(0.25f);
    EXPECT_TRUE(sprite->enabled());
}

TEST_F(SmallTest, RotateTurnsAFixedAngleEveryFrameWhileTheGameRuns) {
    struct Case {
        float dt;
        float degrees; // after one second
    };
    // The turn is 5 degrees a frame whatever the frame length: 60 frames make 300 degrees and 30
    // frames make 150. Scaling by delta time would give the same result in both cases.
    for (Case c : {Case{1.0f / 60, 300}, Case{1.0f / 30, 150}}) {
        leveltest::LevelWorld w;
        eng::Object* spin = w.spawn(R"({"name": "Spin", "components": [{"type": "Rotate"}]})");
        w.step();
        // Read after the first step, so the starting frame does not count towards the total.
        float from = spin->localRotation;
        w.h().step(static_cast<int>(std::lround(1 / c.dt)), c.dt);
        EXPECT_NEAR(spin->localRotation - from, c.degrees, 1e-3f);
    }
    load(R"({"name": "Back", "components": [{"type": "Rotate", "clockwise": true}]})");
    lw.step();
    float from = obj("Back").localRotation;
    lw.step();
    EXPECT_NEAR(obj("Back").localRotation - from, -5, 1e-4f);
    // A frozen clock must stop the turning, although the step does not depend on delta time.
    lw.world().time().timeScale = 0;
    lw.step(10);
    EXPECT_NEAR(obj("Back").localRotation - from, -5, 1e-4f);
}

TEST_F(SmallTest, RotateAtSwingsAroundItsPivotClockwiseByDefault) {
    load(R"({"name": "Pivot", "position": [1, 0]},
            {"name": "Arm", "position": [3, 0], "components": [
              {"type": "RotateAt", "target": "Pivot", "rotateSpeed": 90}]})");
    // The speed of 90 is applied per frame here. The arm is two units right of the pivot at (1,
    // 0), so two frames carry it to (-1, 0).
    lw.step(2);
    eng::Vec3 p = obj("Arm").position();
    EXPECT_NEAR(p.x, -1, 1e-4f); // two quarter turns
    EXPECT_NEAR(p.y, 0, 1e-4f);
    // After half a turn both directions give the same point, so this third frame is what shows the
    // sense of rotation: clockwise leads to (1, 2), the other way to (1, -2).
    lw.step();
    EXPECT_NEAR(obj("Arm").position().y, 2, 1e-4f); // clockwise from the far side: up
}

TEST_F(SmallTest, AStripCrossesInFiftySecondsAndStartsOver) {
    load(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
              {"name": "Strip", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 30]}, {"type": "parMove"}]}]})");
    auto* rect = obj("UI/Strip").get<eng::RectTransform>();
    // At 102.4 units a second the strip has covered about 2550 units, just short of the edge at
    // 2560.
    lw.run(24.9f);
    EXPECT_LT(rect->anchoredPosition.x, 2560);
    EXPECT_EQ(rect->anchoredPosition.y, 30);
    lw.run(0.2f); // the jump back, then a few frames on
    // The strip wraps at 25 seconds to -2560 and then moves about 10 units in the remaining tenth.
    // Its y is reset as well, from 30 to 0.
    EXPECT_LT(rect->anchoredPosition.x, -2540);
    EXPECT_EQ(rect->anchoredPosition.y, 0);
    float x = rect->anchoredPosition.x;
    lw.run(25);
    // Half a crossing takes 25 seconds. The tolerance of 3 allows for a frame more or less, at
    // about 1.7 units each.
    EXPECT_NEAR(rect->anchoredPosition.x - x, 2560, 3); // 102.4 units a second
}

TEST_F(SmallTest, TheChasingElementGoesForTheLastTapByItsXOnly) {
    load(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
              {"name": "Mote", "components": [
                {"type": "RectTransform", "anchoredPosition": [100, 50]}, {"type": "FollowMouse"}]}]})");
    auto* rect = obj("UI/Mote").get<eng::RectTransform>();
    lw.step();
    lw.h().tap({600, 700});
    ASSERT_FALSE(lw.world().log().lines().empty());
    // The tap at y 700 is logged as 20, which fits a screen 720 units high with y turned upwards.
    EXPECT_EQ(lw.world().log().lines().back(), "(600.0, 20.0)"); // counted from the bottom
    lw.run(1);
    EXPECT_GT(rect->anchoredPosition.x, 100);
    EXPECT_LT(rect->anchoredPosition.y, 50);
    // Within 0.1 in x it stops, whatever its y.
    rect->anchoredPosition = {600.05f, 500};
    lw.step(10);
    // Here y is 480 units off the target while x is 0.05 off, so the exact match shows that the
    // distance in x alone decides when to stop.
    EXPECT_EQ(rect->anchoredPosition, (eng::Vec2{600.05f, 500}));
}

TEST_F(SmallTest, WinningFadesFoodAndBarriersAwayOnceThenRemovesThem) {
    leveltest::LevelWorld w;
    eng::Object* level = w.spawn(leveltest::miniLevel("Level_9_9", R"(,
        {"include": "Templates/Barrier", "name": "Stone", "position": [0, 3]},
        {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]})"));
    w.step();
    eng::Object* stone = level->find("Stone");
    auto* fade = stone->get<game::FadeSprite>();
    // The Ref turns false once the object is destroyed, so it can be tested after the removal,
    // when the plain pointers no longer may be used.
    eng::Ref<eng::Object> alive(stone);
    GameManager::_instance()->isWin = true;
    w.step();
    EXPECT_TRUE(fade->hasWinFade);
    w.run(0.5f);
    // Quadratic ease-out from 1 to 0 over one second, 31 frames in: (29 / 60) squared.
    EXPECT_NEAR(fade->sprite->color.a, (29.0f / 60) * (29.0f / 60), 0.01f);
    // This brings the fade to 58 of its 60 frames, so the object must still exist. Six more frames
    // take it past the end.
    w.run(0.45f);
    EXPECT_TRUE(alive);
    w.run(0.1f);
    EXPECT_FALSE(alive);
}

TEST_F(SmallTest, TheNoBarrierModeRemovesBarriersAndBoundariesAsTheyStart) {
    // Set before loading, since the flag is consulted when the objects start. Edge has no barrier
    // template and is matched by its Boundary tag, while the food must stay.
    game::ForTest::noBarrier = true;
    load(R"({"include": "Templates/Barrier", "name": "Stone"},
            {"name": "Edge", "tag": "Boundary", "components": [{"type": "FadeSprite"}]},
            {"include": "Templates/Food", "name": "Light"})");
    lw.step(2);
    EXPECT_EQ(root->find("Stone"), nullptr);
    EXPECT_EQ(root->find("Edge"), nullptr);
    EXPECT_NE(root->find("Light"), nullptr);
}

TEST_F(SmallTest, APlanetSpriteShowsAwayFromTheMiddleAndDimsNearIt) {
    load(R"({"name": "Low", "position": [0, -0.9], "components": [{"type": "ChangeModeSprite"}],
             "children": [{"name": "planetSprite", "components": [
               {"type": "SpriteRenderer", "sprite": "Sprites/sphere", "color": "#FFFFFF00"}]}]},
            {"name": "Mid", "position": [0, 0.5], "components": [{"type": "ChangeModeSprite"}],
             "children": [{"name": "planetSprite", "components": [
               {"type": "SpriteRenderer", "sprite": "Sprites/sphere"}]}]})");
    // Low begins transparent and Mid opaque, so each has to change to pass. Low, 0.9 from the
    // middle, rises to 1, and Mid, 0.5 from it, sinks to 0.3.
    lw.run(3);
    EXPECT_NEAR(obj("Low/planetSprite").get<eng::SpriteRenderer>()->color.a, 1, 0.01f);
    EXPECT_NEAR(obj("Mid/planetSprite").get<eng::SpriteRenderer>()->color.a, 0.3f, 0.01f);
}

TEST_F(SmallTest, ChangeChildrenSwitchesItsFirstTwoBoxesAndTheRotateButton) {
    load(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
              {"name": "Page", "position": [0, 0.2], "components": [
                {"type": "RectTransform"}, {"type": "UiTriggerBox"}, {"type": "ChangeChildren"}],
               "children": [
                 {"name": "Second", "components": [{"type": "RectTransform"}, {"type": "UiTriggerBox"}]},
                 {"name": "Third", "components": [{"type": "RectTransform"}, {"type": "UiTriggerBox"}]},
                 {"name": "rotateButton", "components": [
                   {"type": "RectTransform"}, {"type": "Image", "sprite": "UI/button"}]}]}]})");
    lw.step();
    auto* change = obj("UI/Page").get<game::ChangeChildren>();
    // Second and Third supply two boxes, so a count of three means the page's own box is in the
    // list too.
    ASSERT_EQ(change->children.size(), 3u);
    EXPECT_FALSE(change->children[0]->enabled());
    EXPECT_FALSE(change->children[1]->enabled());
    EXPECT_TRUE(change->children[2]->enabled());
    // Raising the page from 0.2 to 0.9 switches the first two boxes back on. The third was on all
    // along.
    obj("UI/Page").localPosition.y = 0.9f;
    lw.step();
    EXPECT_TRUE(change->children[0]->enabled());
    EXPECT_TRUE(change->children[1]->enabled());
}

TEST_F(SmallTest, ATimedRemovalGoesFiveAndAHalfSecondsAfterItsFirstFrame) {
    load(R"({"name": "Spark", "components": [{"type": "DestroyAnim"}]})");
    eng::Ref<eng::Object> spark(&obj("Spark"));
    // The limit is 5.5 seconds: 324 frames stay below it, and nine more end at 5.55.
    lw.run(5.4f);
    EXPECT_TRUE(spark);
    lw.run(0.15f);
    EXPECT_FALSE(spark);
}

TEST_F(SmallTest, AnAttachedObjectRidesWithThePlayerWithoutTurning) {
    load(R"({"name": "Rider", "tag": "Player", "position": [2, 3], "rotation": 40,
             "children": [{"name": "Badge", "position": [0.5, 0],
                           "components": [{"type": "AttachedPlayer"}]}]})");
    lw.step(2);
    // The badge's own offset of 0.5 is overridden, and its world rotation stays at zero although
    // its parent is turned by 40.
    EXPECT_EQ(obj("Rider/Badge").position(), (eng::Vec3{2, 3, 0}));
    EXPECT_NEAR(obj("Rider/Badge").rotation(), 0, 1e-4f);
}

TEST_F(SmallTest, TheCollisionLoggerNamesWhatItHits) {
    load(R"({"name": "Logger", "layer": "Player", "components": [
              {"type": "Body2D"}, {"type": "CircleCollider", "radius": 0.5}, {"type": "test"}]},
            {"name": "Rock", "layer": "Barrier", "position": [0.6, 0], "components": [
              {"type": "CircleCollider", "radius": 0.5}]})");
    // The two circles of radius 0.5 are 0.6 apart, so they overlap from the start and the contact
    // is reported without anything having to move.
    lw.step(3);
    EXPECT_TRUE(lw.h().logged("Rock"));
}

} // namespace
