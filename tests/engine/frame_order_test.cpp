/*
 * Steps a world through frames of chosen length and checks which behaviour hooks run, in what
 * order and in which frame, together with destruction, lookups, transforms and input. Most of the
 * frame tests attach small behaviours that append entries to a log owned by the test, step the
 * harness and compare the log with the expected sequence. The log is declared before the harness,
 * since hooks still write to it while the world is torn down. A behaviour type is registered
 * before it is first added to an object.
 */
#include "engine/anim/tweener.h"
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include <functional>
#include <gtest/gtest.h>

using namespace eng;

namespace {
// Writes "id:hook" for each hook it receives. While out is null it stays silent, so hooks that run
// inside add, before the caller can set out, leave no entry.
struct Recorder : Behaviour {
    std::vector<std::string>* out = nullptr;
    std::string id;
    void note(const std::string& what) {
        if (out) out->push_back(id + ":" + what);
    }
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onDisabled() override { note("disabled"); }
    void onStarted() override { note("started"); }
    void tick() override { note("tick"); }
    void fixedTick() override { note("fixed"); }
    void lateTick() override { note("late"); }
    void onDestroyed() override { note("destroyed"); }
};
// The comma expression registers the type during static initialisation, before any test runs, and
// yields true so that there is a value to store.
[[maybe_unused]] const bool kRecorderKnown = (Registry::get().add<Recorder>("Recorder"), true);

// On an active object, created and enabled have already run by the time out is set, so the log
// begins with a later hook. On an inactive object they are held back and do get logged. Only the
// address of log is kept, so it must outlive the recorder.
Recorder* addRecorder(Object* o, std::vector<std::string>& log, const std::string& id) {
    auto* r = o->add<Recorder>();
    r->out = &log;
    r->id = id;
    return r;
}
} // namespace

TEST(FrameOrder, HooksRunInDocumentedOrder) {
    std::vector<std::string> log; // outlives the world, whose teardown still reports
    Harness h;
    Object* o = h.world().create("A");
    // Added to an active object: created and enabled run inside the add.
    auto* r = o->add<Recorder>();
    EXPECT_TRUE(log.empty()); // out was not set yet when created ran
    r->out = &log;
    r->id = "a";
    // A frame of 0.02 s holds exactly one fixed step, so every hook shows once, and started comes
    // ahead of even that fixed step.
    h.step(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:started", "a:fixed", "a:tick", "a:late"}));
}

TEST(FrameOrder, CreatedDuringFrameStartsNextFrame) {
    std::vector<std::string> log; // outlives the world, whose teardown still reports
    Harness h;
    // Creates one new object from inside a tick, in the middle of a frame. The done flag keeps the
    // second frame from creating another.
    struct Spawner : Behaviour {
        std::vector<std::string>* log;
        bool done = false;
        void tick() override {
            if (done) return;
            done = true;
            addRecorder(world().create("B"), *log, "b");
        }
    };
    Registry::get().add<Spawner>("FrameOrderSpawner");
    auto* s = h.world().create("S")->add<Spawner>();
    s->log = &log;
    h.step(1, 0.01f);
    EXPECT_TRUE(log.empty()); // no tick in the frame it was made
    h.step(1, 0.01f);
    ASSERT_FALSE(log.empty());
    // Only the first entry is compared: started has to precede whatever else the second frame
    // calls on the new behaviour.
    EXPECT_EQ(log[0], "b:started");
}

// Created waits until the object is first active in its hierarchy and then runs a single time.
// Enabled and disabled follow each switch, also when it is the parent that is switched and the
// child's own flag stays as it was.
TEST(FrameOrder, DeactivationCallsDisabledAtOnceAndActivationCreatesOnce) {
    std::vector<std::string> log; // outlives the world, whose teardown still reports
    Harness h;
    Object* parent = h.world().create("P");
    Object* child = h.world().create("C", parent);
    child->setActive(false);
    addRecorder(child, log, "c");
    EXPECT_TRUE(log.empty()); // inactive: created waits
    child->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:created", "c:enabled"}));
    parent->setActive(false);
    EXPECT_EQ(log.back(), "c:disabled");
    parent->setActive(true);
    EXPECT_EQ(log.back(), "c:enabled");
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:created"), 1);
}

// A tick that switches off, moves or removes objects later in scene order: those objects'
// behaviours get no hook in the rest of the phase.
TEST(FrameOrder, WhatATickTakesOutOfTheSceneTicksNoMore) {
    // Runs its action once, inside a tick, and then clears it, so that the next frame does nothing
    // until the test supplies a new one.
    struct Act : Behaviour {
        std::function<void()> what;
        void tick() override {
            if (what) what();
            what = nullptr;
        }
    };
    Registry::get().add<Act>("FrameOrderAct");
    std::vector<std::string> log;
    Harness h;
    World& w = h.world();
    // Created ahead of the others, so it ticks first and its action hits objects whose own ticks
    // are still to come in the same phase.
    auto* first = w.create("First")->add<Act>();
    Object* off = w.create("Off");
    Object* moved = w.create("Moved");
    Object* hidden = w.create("Hidden");
    // An inactive parent: whatever is moved under it becomes inactive too, without its own flag
    // being touched.
    hidden->setActive(false);
    Object* child = w.create("Child", w.create("Parent"));
    addRecorder(off, log, "off");
    addRecorder(moved, log, "moved");
    addRecorder(child, log, "child");
    // Gets the started calls out of the way. The frames after this one have zero length and so
    // hold no fixed step, which leaves only tick and late to compare.
    h.step(1, 0.02f);
    log.clear();

    first->what = [&] { off->setActive(false); };
    h.step(1, 0.0f);
    // The disabled call is made at once, from within First's tick, so it stands ahead of the ticks
    // of the remaining objects. Off gets neither tick nor late in this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"off:disabled", "moved:tick", "child:tick",
                                             "moved:late", "child:late"}));
    log.clear();
    first->what = [&] { moved->setParent(hidden); };
    h.step(1, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"moved:disabled", "child:tick", "child:late"}));
    log.clear();
    // The cases build on each other: Off and Moved are still out of the scene, so once Parent is
    // switched off the disabled call is the only entry left.
    first->what = [&] { child->parent()->setActive(false); };
    h.step(1, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"child:disabled"}));
}

// Frames in which nothing new went live skip the search for behaviours to start; whatever goes
// live later, however it does, still starts before its first tick.
TEST(FrameOrder, ABehaviourSwitchedOnLateStartsBeforeItsFirstTick) {
    std::vector<std::string> log;
    Harness h;
    World& w = h.world();
    Object* later = w.create("Later");
    later->setActive(false);
    addRecorder(later, log, "later");
    auto* off = addRecorder(w.create("Off"), log, "off");
    // Switched off before any frame has run, so this behaviour has been created but not started.
    off->setEnabled(false);
    h.step(5, 0.0f);
    log.clear();

    off->setEnabled(true);
    h.step(1, 0.0f);
    // There is no created entry, since that hook already ran inside the add. Only started was
    // still owed, and it comes before the first tick.
    EXPECT_EQ(log,
              (std::vector<std::string>{"off:enabled", "off:started", "off:tick", "off:late"}));
    log.clear();
    h.step(3, 0.0f);
    later->setActive(true);
    h.step(1, 0.0f);
    // Three frames of off give a tick and a late each, filling entries 0 to 5, so the activation
    // begins at 6. Later was created before Off and therefore stands first in scene order, which
    // puts off:tick after later:tick.
    EXPECT_EQ(log[6], "later:created");
    EXPECT_EQ(log[7], "later:enabled");
    EXPECT_EQ(log[8], "later:started");
    EXPECT_EQ(log[9], "later:tick");
    EXPECT_EQ(log[10], "off:tick");
}

TEST(FrameOrder, TimeScaleZeroRunsNoFixedSteps) {
    std::vector<std::string> log; // outlives the world, whose teardown still reports
    Harness h;
    addRecorder(h.world().create("A"), log, "a");
    // Scaling time to zero stops the fixed steps but not the frames: ten frames still give ten
    // ticks.
    h.world().time().timeScale = 0;
    h.step(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:fixed"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:tick"), 10);
    h.world().time().timeScale = 1;
    log.clear();
    h.step(50, 0.02f); // one second: fifty fixed steps
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:fixed"), 50);
}

// During fixedTick, deltaTime holds the fixed step of 0.02 s. After the frame it reads the frame's
// own 0.05 s again, so the swap must be undone once the fixed steps are over.
TEST(FrameOrder, FixedTickReadsTheFixedStep) {
    Harness h;
    struct Probe : Behaviour {
        float seen = 0;
        void fixedTick() override { seen = world().time().deltaTime; }
    };
    Registry::get().add<Probe>("FrameOrderProbe");
    auto* p = h.world().create("A")->add<Probe>();
    h.step(1, 0.05f);
    EXPECT_FLOAT_EQ(p->seen, 0.02f);
    EXPECT_FLOAT_EQ(h.world().time().deltaTime, 0.05f);
}

TEST(Destruction, HappensAtEndOfFrameAndRefsReadAbsent) {
    std::vector<std::string> log; // outlives the world, whose teardown still reports
    Harness h;
    Object* o = h.world().create("A");
    Object* c = h.world().create("C", o);
    addRecorder(c, log, "c");
    // Once the objects are gone the raw pointers o and c dangle, so after the step only these
    // references may be asked.
    Ref<Object> ro(o), rc(c);
    h.world().destroy(o);
    EXPECT_TRUE(ro); // still there until the frame ends
    EXPECT_EQ(o->position(), Vec3{});
    h.step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    // Only the parent was destroyed, yet the child's behaviour is told as well: the whole subtree
    // goes.
    EXPECT_EQ(log.back(), "c:destroyed");
}

TEST(Destruction, DelayedDestructionUsesScaledTime) {
    Harness h;
    Object* o = h.world().create("A");
    Ref<Object> r(o);
    // The delay is one second of scaled time. The first run uses 0.9 s of it, the 120 frames at
    // scale zero use none, and the last 0.15 s brings the total to 1.05 s, past the limit.
    h.world().destroy(o, 1.0f);
    h.run(0.9f);
    EXPECT_TRUE(r);
    h.world().time().timeScale = 0;
    h.step(120);
    EXPECT_TRUE(r);
    h.world().time().timeScale = 1;
    h.run(0.15f);
    EXPECT_FALSE(r);
}

TEST(Lookups, ByNameTagPathAndType) {
    Harness h;
    Object* a = h.world().create("A");
    Object* b = h.world().create("B", a);
    Object* c = h.world().create("C", b);
    c->tag = "Food";
    c->add<Recorder>();
    EXPECT_EQ(h.world().findByName("C"), c);
    EXPECT_EQ(h.world().find("A/B/C"), c);
    EXPECT_EQ(a->find("B/C"), c);
    EXPECT_EQ(h.world().findWithTag("Food"), c);
    EXPECT_EQ(c->path(), "A/B/C");
    // C keeps its own active flag but is now inactive through its parent, which hides it from the
    // world's searches by name, tag and type.
    b->setActive(false);
    EXPECT_EQ(h.world().findByName("C"), nullptr);
    EXPECT_EQ(h.world().findWithTag("Food"), nullptr);
    EXPECT_EQ(a->find("B/C"), c); // below a known node inactive ones count
    EXPECT_EQ(h.world().findObjectsOfType<Recorder>().size(), 0u);
    // The true argument includes behaviours on inactive objects.
    EXPECT_EQ(h.world().findObjectsOfType<Recorder>(true).size(), 1u);
}

TEST(Transform, WorldValuesComposeThroughParents) {
    Harness h;
    Object* p = h.world().create("P");
    Object* c = h.world().create("C", p);
    p->localPosition = {10, 0, 5};
    p->localRotation = 90;
    p->localScale = {2, 2, 1};
    c->localPosition = {1, 0, -1};
    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and shifts by (10, 0) to (10, 2). Depth is scaled by 1 and shifted: -1 + 5
    // = 4.
    Vec3 w = c->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, 4, 1e-4);
    // Takes a world position, so the local one has to be worked back through the parent's shift,
    // turn and scale.
    c->setPosition({0, 0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-4);
    EXPECT_NEAR(c->position().y, 0, 1e-4);
    Object* q = h.world().create("Q");
    // Unrotated, up is (0, 1). Positive angles turn counter-clockwise, so an up of (-1, 0) means
    // 90 degrees, and below the point (1, 0) turns about the origin to (0, 1).
    q->setUp({-1, 0});
    EXPECT_NEAR(q->rotation(), 90, 1e-3);
    q->localPosition = {1, 0, 0};
    q->rotateAround({0, 0, 0}, 90);
    EXPECT_NEAR(q->position().x, 0, 1e-4);
    EXPECT_NEAR(q->position().y, 1, 1e-4);
    c->setParent(nullptr);
    EXPECT_NEAR(c->position().x, 0, 1e-4);
}

TEST(InputState, PressAndReleaseInOneFrameAndWheelAtTheLatestPosition) {
    Harness h;
    // Both happen before the frame begins. The frame must report down and up together, while held
    // is false because the pointer is already up, so a quick tap is not lost.
    h.press({10, 20});
    h.release({10, 20});
    h.step();
    const Input& in = h.world().input();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(in.pointerUp());
    EXPECT_FALSE(in.pointerHeld());
    h.move({300, 40});
    h.world().input().scroll({0, -1});
    h.step();
    EXPECT_FALSE(in.pointerDown());
    // The move and the wheel turn; the press and release of the frame before are gone. The scroll
    // call carries no position, so its event takes the latest one, (300, 40).
    ASSERT_EQ(in.events().size(), 2u);
    EXPECT_EQ(in.events()[1].position, (Vec2{300, 40}));
    EXPECT_EQ(in.wheelDelta(), (Vec2{0, -1}));
    h.back();
    h.step();
    EXPECT_TRUE(in.backReleased());
    h.step();
    EXPECT_FALSE(in.backReleased());
}

namespace {
// Notes every later phase of a frame into one list: frame sequences, delayed calls, late ticks,
// tweens, end-of-frame sequences and destructions.
struct PhaseProbe : Behaviour {
    // Must be set before the first frame and stay valid through teardown, since unlike Recorder
    // these hooks use it without a check.
    std::vector<std::string>* out = nullptr;
    void Called() { out->push_back("invoke"); }
    void lateTick() override { out->push_back("late"); }
    void onDestroyed() override { out->push_back("destroyed"); }
    Task frameWait() {
        co_await nextFrame();
        out->push_back("sequence");
    }
    // Resumes twice within one frame, first with the other frame sequences and then at the very
    // end, so its entry belongs to the same frame as that of frameWait.
    Task endWait() {
        co_await nextFrame();
        co_await endOfFrame();
        out->push_back("end of frame");
    }
};
} // namespace

TEST(FrameOrder, LaterPhasesFallInTheDocumentedOrder) {
    // invoke looks the method up by its registered name, so the string here and the one passed to
    // invoke must match.
    Registry::get().add<PhaseProbe>("PhaseProbe").method("Called", &PhaseProbe::Called);
    std::vector<std::string> log;
    Harness h;
    Object* o = h.world().create("A");
    auto* p = o->add<PhaseProbe>();
    p->out = &log;
    h.step();
    log.clear();
    p->startSequence(p->frameWait());
    p->startSequence(p->endWait());
    p->invoke("Called", 0);
    // At 0.001 s the tween is shorter than one default step, so it completes in the single frame
    // that is checked.
    h.world().tweens().localMoveX(o, 1, 0.001f).onComplete([&] { log.push_back("tween"); });
    // Requested before the frame, yet the object still goes through every phase of it and is
    // removed last.
    h.world().destroy(o);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"sequence", "invoke", "late", "tween", "end of frame",
                                             "destroyed"}));
}

TEST(FrameOrder, AnEndOfFrameWaitStartedAtTheEndOfAFrameWaitsForTheNextOne) {
    // Starts the second wait while the end-of-frame sequences are being resumed. If that same pass
    // picked it up, frames would read 1, 1 rather than 1, 2, and a sequence that kept restarting
    // itself this way could hold up the frame for good.
    struct Chain : Behaviour {
        std::vector<long> frames;
        Task inner() {
            co_await endOfFrame();
            frames.push_back(world().time().frameCount);
        }
        Task outer() {
            co_await endOfFrame();
            frames.push_back(world().time().frameCount);
            startSequence(inner());
        }
    };
    Registry::get().add<Chain>("FrameOrderChain");
    Harness h;
    auto* c = h.world().create("A")->add<Chain>();
    c->startSequence(c->outer());
    h.step(3);
    EXPECT_EQ(c->frames, (std::vector<long>{1, 2}));
}

TEST(FrameOrder, OneFrameCountsAtMostAThirdOfASecond) {
    std::vector<std::string> log;
    Harness h;
    addRecorder(h.world().create("A"), log, "a");
    // Five seconds are cut to the maximum frame for all four clocks, realtime included, so one
    // long stall cannot set off hundreds of fixed steps.
    h.step(1, 5.0f);
    EXPECT_FLOAT_EQ(h.world().time().deltaTime, Time::kMaxFrame);
    EXPECT_FLOAT_EQ(h.world().time().unscaledDeltaTime, Time::kMaxFrame);
    EXPECT_NEAR(h.world().time().time, Time::kMaxFrame, 1e-6);
    EXPECT_NEAR(h.world().time().realtime, Time::kMaxFrame, 1e-6);
    // 0.333 / 0.02 is about 16.7, and only whole steps run.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:fixed"), 16); // 0.333 s of 0.02 s steps
    // A negative length counts as zero, so time does not run backwards.
    h.step(1, -1.0f);
    EXPECT_FLOAT_EQ(h.world().time().deltaTime, 0);
}

// A quiet scene is not walked every phase: whatever changes between two frames must still
// show in the next frame's calls, in scene order.
TEST(FrameOrder, EachChangeToASteadySceneShowsInTheNextFrame) {
    struct Case {
        const char* what;
        // Makes one change between two frames; ticks then lists the tick entries expected
        // afterwards, in scene order.
        std::function<void(Object* a, Object* b, Recorder* ra, Recorder* rb)> change;
        std::vector<std::string> ticks;
    };
    std::vector<Case> cases = {
        {"nothing", [](Object*, Object*, Recorder*, Recorder*) {}, {"a:tick", "b:tick"}},
        {"re-parented",
         [](Object* a, Object* b, Recorder*, Recorder*) { a->setParent(b); },
         {"b:tick", "a:tick"}},
        {"switched off",
         [](Object* a, Object*, Recorder*, Recorder*) { a->setActive(false); },
         {"b:tick"}},
        {"disabled",
         [](Object*, Object*, Recorder*, Recorder* rb) { rb->setEnabled(false); },
         {"a:tick"}},
        {"removed",
         [](Object*, Object* b, Recorder*, Recorder* rb) { b->world()->destroy(rb); },
         {"a:tick"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log; // outlives the world, whose teardown still reports
        Harness h;
        Object* a = h.world().create("A");
        Object* b = h.world().create("B");
        Recorder* ra = addRecorder(a, log, "a");
        Recorder* rb = addRecorder(b, log, "b");
        // Two frames get the started calls done and let the scene settle, so that the change meets
        // a steady scene.
        h.step(2, 0.01f);
        c.change(a, b, ra, rb);
        h.step(1, 0.01f); // a removal is carried out at this frame's end
        log.clear();
        h.step(1, 0.01f);
        // Only ticks are compared, since fixed steps and late ticks would add entries that say
        // nothing more about the order.
        std::vector<std::string> ticks;
        for (const std::string& e : log)
            if (e.ends_with(":tick")) ticks.push_back(e);
        EXPECT_EQ(ticks, c.ticks) << c.what;
    }
}

// A behaviour that leaves a hook empty is still called for the hooks it has.
TEST(FrameOrder, ABehaviourWithOnlyALateTickStillGetsIt) {
    struct LateOnly : Behaviour {
        int late = 0;
        void lateTick() override { ++late; }
    };
    Registry::get().add<LateOnly>("FrameOrderLateOnly");
    Harness h;
    auto* l = h.world().create("L")->add<LateOnly>();
    h.step(3, 0.02f);
    EXPECT_EQ(l->late, 3);
}

// Scene order is depth-first visiting order: checked for every pair of a lopsided tree, with
// ancestors, cousins and separate roots among them.
TEST(Lookups, SceneOrderIsTheOrderOfADepthFirstWalk) {
    Harness h;
    std::vector<Object*> made;
    // A fixed seed with its own small generator builds the same tree in every run, so a failing
    // pair can be found again.
    uint32_t seed = 12345;
    // The comma operator updates the seed first and then yields a number from 0 to 99 taken from
    // its upper bits.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 100; };
    for (int i = 0; i < 40; ++i) {
        // About 15 in 100 objects become roots, and the rest hang under any earlier object. The
        // check for an empty list comes first, because the modulo below would otherwise divide by
        // zero.
        Object* parent = made.empty() || next() < 15 ? nullptr : made[next() % made.size()];
        made.push_back(h.world().create("o" + std::to_string(i), parent));
    }
    std::vector<Object*> walk;
    h.world().forEachObject([&](Object& o) { walk.push_back(&o); });
    ASSERT_EQ(walk.size(), made.size());
    // Every ordered pair is tried, including an object with itself, where i < j is false: the
    // comparison must be strict, as sorting needs.
    for (size_t i = 0; i < walk.size(); ++i)
        for (size_t j = 0; j < walk.size(); ++j)
            EXPECT_EQ(sceneOrderLess(*walk[i], *walk[j]), i < j)
                << walk[i]->path() << " / " << walk[j]->path();
}
