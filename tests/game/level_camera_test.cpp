/*
 * Checks how the two level cameras, CamMove and CamMoveAdvance, move the main camera in small
 * levels written inline as JSON. Each fixture's load() spawns the level, steps one frame and only
 * then looks up the camera component, so it has to come first in a test. The tests call the
 * trigger callbacks directly rather than flying the player into a box, or change the game's state
 * (win, loss, pause), and then let time run. Easing ends near a station, not exactly on it, so
 * arrivals are checked within half a unit.
 */
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "game/level/cam_move.h"
#include "game/level/cam_move_advance.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "level_fixture.h"
#include <gtest/gtest.h>

using game::CamMove;
using game::CamMoveAdvance;
using game::GameManager;

namespace {

// Starts with a comma because miniLevel splices it in after its last child. No camVictory is given
// here, which leaves cam_up to stand in for it.
const char* kSimpleCamera = R"(,
  {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]},
  {"name": "Cams", "children": [
    {"include": "Templates/CamStation", "name": "Cam_up_1", "position": [0, 4, -10]},
    {"include": "Templates/CamStation", "name": "Cam_down_1", "position": [0, -4, -10]}]},
  {"include": "Templates/CamLeftBox", "position": [-9, 0]},
  {"include": "Templates/CamRigBox", "position": [9, 0]},
  {"include": "Templates/CameraFollower", "set": {"": {"CamMove": {
     "cam_up": "Cams/Cam_up_1", "cam_down": "Cams/Cam_down_1",
     "box1": "CamLeftBox", "box2": "CamRigBox"}}}})";

struct SimpleCameraTest : ::testing::Test {
    leveltest::LevelWorld lw;
    // A save past every first-time tip: these tests are about something else.
    SimpleCameraTest() { lw.seenTips(); }
    // Null until load() has run. It points into the world held by lw and is not owned here.
    CamMove* cam = nullptr;

    // The fields land inside PlayerMove's JSON and must not start with a comma, as miniLevel adds
    // one. They replace the default instead of joining it: a test passing isInverse no longer sets
    // BlackForcebase to 0.
    void load(const std::string& fields = "") {
        // The player stays on its circle so the level runs on.
        lw.spawn(leveltest::miniLevel("Level_9_9", kSimpleCamera, "[1.5, 0]",
                                      fields.empty() ? R"("BlackForcebase": 0)" : fields));
        lw.step();
        cam = lw.world().findObjectOfType<CamMove>();
    }
    eng::Object& camera() { return *cam->mainCam; }
    // The name must exist in the loaded level, since the result is dereferenced at once.
    eng::Object& box(const char* name) { return *lw.world().findByName(name); }
};

TEST_F(SimpleCameraTest, InABoxTheCameraKeepsItsOffsetThenEasesToTheChosenStation) {
    load();
    ASSERT_TRUE(cam->mainCam);
    EXPECT_EQ(cam->camVictory, cam->cam_up);
    // Taken before the box is entered, so each of the 20 moves, (2, -1) in total, is compared with
    // the original offset and slow drift would show.
    eng::Vec3 offset = camera().position() - cam->object().position();
    cam->onTriggerBegin(box("CamLeftBox"));
    EXPECT_TRUE(cam->follow);
    EXPECT_TRUE(cam->toDown); // counterclockwise: the left side runs downward
    for (int i = 0; i < 20; ++i) {
        cam->object().setPosition(cam->object().position() + eng::Vec3{0.1f, -0.05f, 0});
        lw.step();
        eng::Vec3 now = camera().position() - cam->object().position();
        EXPECT_NEAR(now.x, offset.x, 1e-4f);
        EXPECT_NEAR(now.y, offset.y, 1e-4f);
        EXPECT_FALSE(cam->playerMove->canSpeedUp);
    }
    cam->onTriggerEnd(box("CamLeftBox"));
    lw.step();
    EXPECT_TRUE(cam->playerMove->canSpeedUp);
    lw.run(4);
    EXPECT_FALSE(cam->toDown);
    float left = (camera().position() - cam->cam_down->position()).length();
    EXPECT_LT(left, 0.5f);
    lw.run(1);
    EXPECT_EQ((camera().position() - cam->cam_down->position()).length(), left); // resting
}

TEST_F(SimpleCameraTest, AClockwiseOrbitSendsTheLeftBoxUpAndTheRightBoxDown) {
    load(R"("isInverse": true)");
    cam->onTriggerBegin(box("CamLeftBox"));
    EXPECT_TRUE(cam->toUp);
    EXPECT_FALSE(cam->toDown);
    // No onTriggerEnd comes between the two boxes, so entering the second must itself clear the
    // direction set by the first.
    cam->onTriggerBegin(box("CamRigBox"));
    EXPECT_TRUE(cam->toDown);
    EXPECT_FALSE(cam->toUp);
}

TEST_F(SimpleCameraTest, AfterTheWinTheCameraEasesToVictoryAndBoxesNoLongerCount) {
    load();
    // Removing this food wins the level within the two frames that follow.
    lw.world().destroy(lw.world().findByName("Far"));
    lw.step(2);
    ASSERT_TRUE(GameManager::_instance()->isWin);
    EXPECT_FALSE(cam->box1->enabled());
    EXPECT_FALSE(cam->box2->enabled());
    lw.run(4);
    EXPECT_TRUE(cam->toCamVictory);
    eng::Vec3 at = camera().position();
    EXPECT_LT((at - cam->cam_up->position()).length(), 0.5f);
    lw.run(1);
    EXPECT_EQ(camera().position(), at);
}

// Cam_up_12 lies far off at (50, 50): taken for station 1, it would break both the check of
// cam_ups[1] and the camera's start at (1, 1, -10).
const char* kAdvancedCamera = R"(,
  {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]},
  {"name": "Cams", "children": [
    {"include": "Templates/CamStation", "name": "Cam_up_1", "position": [1, 1, -10]},
    {"include": "Templates/CamStation", "name": "Cam_down_1", "position": [1, -3, -10]},
    {"include": "Templates/CamStation", "name": "Cam_down_2", "position": [12, -3, -10]},
    {"include": "Templates/CamStation", "name": "Cam_up_12", "position": [50, 50, -10]},
    {"include": "Templates/CamStation", "name": "Cam_victory", "position": [0, 6, -10]}]},
  {"name": "Jump_3", "tag": "JumpField"},
  {"name": "Jump_1", "tag": "JumpField"},
  {"include": "Templates/CamRigBox", "position": [9, 0]},
  {"include": "Templates/CameraFollowerAdvance", "set": {"": {"CamMoveAdvance": {
     "camPositions": ["Cams/Cam_up_1", "Cams/Cam_down_1", "Cams/Cam_down_2", "Cams/Cam_up_12"],
     "camVictory": "Cams/Cam_victory"}}}})";

struct AdvancedCameraTest : ::testing::Test {
    leveltest::LevelWorld lw;
    // A save past every first-time tip: these tests are about something else.
    AdvancedCameraTest() { lw.seenTips(); }
    CamMoveAdvance* cam = nullptr;

    void load(const std::string& extra = kAdvancedCamera) {
        lw.spawn(leveltest::miniLevel("Level_9_9", extra));
        lw.step();
        cam = lw.world().findObjectOfType<CamMoveAdvance>();
    }
    eng::Object& camera() { return *cam->mainCam; }
};

TEST_F(AdvancedCameraTest, StationsAreSortedByNameAndTheCameraStartsAtUpOne) {
    load();
    // Slots are indexed by the number in the station's name, so Cam_down_2 is found at
    // cam_downs[2] although it is third in the JSON list.
    ASSERT_EQ(cam->cam_ups.size(), 10u);
    EXPECT_EQ(cam->cam_ups[1]->name, "Cam_up_1");
    EXPECT_EQ(cam->cam_downs[1]->name, "Cam_down_1");
    EXPECT_EQ(cam->cam_downs[2]->name, "Cam_down_2");
    EXPECT_EQ(camera().position(), (eng::Vec3{1, 1, -10}));
}

TEST_F(AdvancedCameraTest, WithoutStationsTheCameraStaysWhereItWas) {
    load(R"(, {"include": "Templates/Food", "name": "Far", "position": [0, 4.6]},
              {"include": "Templates/CameraFollowerAdvance"})");
    EXPECT_EQ(camera().position(), (eng::Vec3{0, 0, -10}));
    for (auto& s : cam->cam_ups)
        EXPECT_FALSE(s);
}

TEST_F(AdvancedCameraTest, ARightBoxEasesToTheUpStationOfTheFieldHoldingThePlayer) {
    load();
    // The camera already starts at Cam_up_1, so it is moved away first; otherwise the arrival
    // check would pass without any easing.
    camera().setPosition({5, 5, -10});
    cam->onTriggerBegin(*lw.world().findByName("CamRigBox"));
    cam->onTriggerEnd(*lw.world().findByName("CamRigBox"));
    EXPECT_TRUE(cam->toUp);
    lw.run(4);
    EXPECT_FALSE(cam->toUp);
    EXPECT_LT((camera().position() - eng::Vec3{1, 1, -10}).length(), 0.5f);
}

TEST_F(AdvancedCameraTest, AJumpAreaHoldsTheCameraAtItsStationAndSaysSoEveryStep) {
    load();
    cam->onTriggerBegin(*lw.world().findByName("Jump_3"));
    EXPECT_TRUE(cam->Left2Right);
    lw.world().log().clear();
    lw.run(3);
    int said = 0;
    for (auto& l : lw.world().log().lines())
        said += l == "正在向右！！！";
    // 140 lines in 3 seconds is over 46 a second, which rules out a message logged just once on
    // entry. The log was cleared after the trigger, so the count covers this run alone.
    EXPECT_GE(said, 140);
    EXPECT_LT((camera().position() - eng::Vec3{12, -3, -10}).length(), 0.5f);
    EXPECT_TRUE(cam->Left2Right); // not cleared by arriving
    cam->onTriggerBegin(*lw.world().findByName("Jump_1"));
    EXPECT_FALSE(cam->Left2Right);
    EXPECT_TRUE(cam->Right2Left);
    lw.step(2);
    EXPECT_TRUE(lw.h().logged("正在向左！！！"));
}

TEST_F(AdvancedCameraTest, AfterALossItEasesToVictoryAndSwitchesItselfOff) {
    load();
    // Marking the player dead stands for a loss without having to fly into anything. The component
    // then disables itself after easing, while toCamVictory remains true.
    GameManager::_instance()->m_player->IsDead = true;
    lw.run(5);
    EXPECT_TRUE(cam->toCamVictory);
    EXPECT_FALSE(cam->enabled());
    EXPECT_LT((camera().position() - eng::Vec3{0, 6, -10}).length(), 0.5f);
}

TEST_F(AdvancedCameraTest, ItStandsStillWhileTheGameIsPaused) {
    load();
    camera().setPosition({5, 5, -10});
    cam->onTriggerBegin(*lw.world().findByName("CamRigBox"));
    cam->onTriggerEnd(*lw.world().findByName("CamRigBox"));
    // Paused with an ease already pending, the same setup that reaches the up station in the right
    // box test, so an exactly unchanged position is due to the zero time scale.
    lw.world().time().timeScale = 0;
    lw.step(60);
    EXPECT_EQ(camera().position(), (eng::Vec3{5, 5, -10}));
}

} // namespace
