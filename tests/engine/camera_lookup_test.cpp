/*
 * Checks that the look-up of the main camera gives the right answer straight after each kind of
 * change to the scene. A table pairs each change with the camera expected afterwards, and each row
 * runs in its own world. The answer is the first usable camera in scene order, so rows either
 * spoil the first one, put another before it or leave none.
 */
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include <functional>
#include <gtest/gtest.h>

using namespace eng;

// The main camera is asked for many times a frame, so its look-up keeps the walk; every change
// that can alter the answer must still be seen at once.
TEST(MainCameraLookUp, AKeptAnswerGivesWayToEveryChange) {
    struct Case {
        const char* what;
        std::function<Camera*(World&, Camera* a, Camera* b)> change; // returns the new answer
    };
    // The look-up after a change must not rely on a frame passing; only the row that destroys an
    // object runs one itself.
    const Case cases[] = {
        {"nothing changes", [](World&, Camera* a, Camera*) { return a; }},
        {"the first's object is switched off",
         [](World&, Camera* a, Camera* b) {
             a->object().setActive(false);
             return b;
         }},
        {"the first is disabled",
         [](World&, Camera* a, Camera* b) {
             a->setEnabled(false);
             return b;
         }},
        {"the first is no longer main",
         [](World&, Camera* a, Camera* b) {
             a->isMain = false;
             return b;
         }},
        {"the first is destroyed",
         [](World& w, Camera* a, Camera* b) {
             w.destroy(&a->object());
             // The frame lets the destruction take effect before the look-up is made again.
             w.frame(1.0f / 60);
             return b;
         }},
        {"an earlier object gains a camera",
         [](World& w, Camera*, Camera*) { return w.roots().front()->add<Camera>(); }},
        {"a new one comes first in scene order",
         [](World& w, Camera*, Camera*) {
             // The new object is made last but as a child of the first root, so in scene order it
             // comes before A. Order of creation would wrongly keep A.
             return w.create("C", w.roots().front().get())->add<Camera>();
         }},
        {"the first is switched off and on again",
         [](World&, Camera* a, Camera*) {
             a->object().setActive(false);
             // No look-up happens between the two calls, so the answer has to come back to the
             // first camera and not stay with the second.
             a->object().setActive(true);
             return a;
         }},
        {"none is left",
         [](World&, Camera* a, Camera* b) -> Camera* {
             a->setEnabled(false);
             b->object().setActive(false);
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        // This root without a camera stands before A, giving two of the rows an earlier place to
        // put one.
        h.world().create("Start");
        Camera* a = h.world().create("A")->add<Camera>();
        Camera* b = h.world().create("B")->add<Camera>();
        // Besides checking the start, this first look-up fills the kept answer; without it the
        // change would come before there was anything to go stale.
        ASSERT_EQ(Camera::main(h.world()), a);
        Camera* expected = c.change(h.world(), a, b);
        EXPECT_EQ(Camera::main(h.world()), expected);
    }
}
