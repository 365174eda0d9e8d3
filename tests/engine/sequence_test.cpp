/*
 * Runs coroutine tasks on behaviours and checks when each wait resumes and what ends a sequence
 * early. A test starts a task with startSequence, which runs it at once up to its first wait, then
 * advances the harness and compares the lines the task has recorded. The scheduler's count shows
 * whether anything is still pending. The last test covers calls by method name after a delay.
 */
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
// Each task adds a line after a wait, so the list shows how far it got and in which order tasks
// resumed.
struct Steps : Behaviour {
    std::vector<std::string> seen;
    Task scaled() {
        seen.push_back("begin");
        co_await seconds(1);
        seen.push_back("after 1s");
    }
    Task real() {
        co_await realSeconds(0.5f);
        seen.push_back("real");
    }
    Task frames() {
        seen.push_back("f0");
        co_await nextFrame();
        seen.push_back("f1");
        co_await endOfFrame();
        seen.push_back("eof");
    }
    Task inner() {
        co_await seconds(0.5f);
        seen.push_back("inner");
    }
    Task outer() {
        co_await inner();
        seen.push_back("outer");
    }
};
[[maybe_unused]] const bool kStepsKnown = (Registry::get().add<Steps>("Steps"), true);
} // namespace

TEST(Sequence, RunsAtOnceUpToFirstWaitThenOnScaledTime) {
    Harness h;
    auto* s = h.world().create("A")->add<Steps>();
    s->startSequence(s->scaled());
    EXPECT_EQ(s->seen, (std::vector<std::string>{"begin"}));
    // 0.9 s is short of the 1 s wait; the next 0.2 s brings the total to 1.1 s, past it.
    h.run(0.9f);
    EXPECT_EQ(s->seen.size(), 1u);
    h.run(0.2f);
    EXPECT_EQ(s->seen.back(), "after 1s");
}

TEST(Sequence, TimeScaleZeroFreezesScaledButNotRealWaits) {
    Harness h;
    auto* s = h.world().create("A")->add<Steps>();
    s->startSequence(s->scaled());
    s->startSequence(s->real());
    // Set after both tasks have started, so it has to act on waits already under way.
    h.world().time().timeScale = 0;
    h.step(60); // one real second
    EXPECT_EQ(s->seen, (std::vector<std::string>{"begin", "real"}));
}

TEST(Sequence, FrameAndEndOfFrameWaits) {
    Harness h;
    auto* s = h.world().create("A")->add<Steps>();
    s->startSequence(s->frames());
    EXPECT_EQ(s->seen.size(), 1u);
    // One step covers both waits: the task resumes in this frame, then again at its end.
    h.step();
    EXPECT_EQ(s->seen, (std::vector<std::string>{"f0", "f1", "eof"}));
}

TEST(Sequence, NestedTaskRunsAsPartOfItsParent) {
    Harness h;
    auto* s = h.world().create("A")->add<Steps>();
    s->startSequence(s->outer());
    h.run(0.6f);
    EXPECT_EQ(s->seen, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(h.world().scheduler().count(), 0u);
}

TEST(Sequence, StopsForGoodWhenObjectDeactivatesButNotWhenBehaviourDisabled) {
    Harness h;
    Object* o = h.world().create("A");
    auto* s = o->add<Steps>();
    s->startSequence(s->scaled());
    s->setEnabled(false);
    h.run(1.1f);
    EXPECT_EQ(s->seen.back(), "after 1s"); // disabling the behaviour does not stop it

    s->setEnabled(true);
    s->seen.clear();
    s->startSequence(s->scaled());
    // Deactivation drops the sequence and reactivation does not bring it back: 2 s is twice its
    // wait, yet only "begin" is there.
    o->setActive(false);
    o->setActive(true);
    h.run(2);
    EXPECT_EQ(s->seen, (std::vector<std::string>{"begin"}));
}

TEST(Sequence, StopOneOrAll) {
    Harness h;
    auto* s = h.world().create("A")->add<Steps>();
    SequenceId a = s->startSequence(s->scaled());
    s->startSequence(s->real());
    s->stopSequence(a);
    // Long enough for both waits, so the missing "after 1s" is due to the stop and not to the
    // clock.
    h.run(1.1f);
    EXPECT_EQ(s->seen, (std::vector<std::string>{"begin", "real"}));
    s->startSequence(s->scaled());
    s->startSequence(s->real());
    s->stopAllSequences();
    EXPECT_EQ(h.world().scheduler().count(), 0u);
}

TEST(Sequence, SequenceThatDeactivatesItsOwnObjectIsSafe) {
    Harness h;
    struct SelfStop : Behaviour {
        bool after = false;
        Task run() {
            co_await nextFrame();
            object().setActive(false);
            after = true; // the frame is still alive until the sequence suspends
            // The sequence was stopped while it ran, so this wait never resumes. If it did, the
            // next line would clear the flag that the test reads after three steps.
            co_await nextFrame();
            after = false;
        }
    };
    Registry::get().add<SelfStop>("SelfStop");
    auto* s = h.world().create("A")->add<SelfStop>();
    s->startSequence(s->run());
    h.step(3);
    EXPECT_TRUE(s->after);
    EXPECT_EQ(h.world().scheduler().count(), 0u);
}

namespace {
struct Invokee : Behaviour {
    static inline int total = 0; // outlives a destroyed instance
    int calls = 0;
    void Ping() {
        ++calls;
        ++total;
    }
};
} // namespace

TEST(DelayedCall, RunsByNameAndIsDroppedWithItsBehaviour) {
    Registry::get().add<Invokee>("Invokee").method("Ping", &Invokee::Ping);
    Harness h;
    Object* o = h.world().create("A");
    auto* b = o->add<Invokee>();
    b->invoke("Ping", 0.5f);
    h.run(0.4f);
    EXPECT_EQ(b->calls, 0);
    h.run(0.2f);
    EXPECT_EQ(b->calls, 1);
    b->invoke("Ping", 0.1f);
    // The earlier call already made this 1. The static total is checked from here on because b
    // must not be read once its object is destroyed.
    Invokee::total = 0;
    h.world().destroy(o);
    h.run(0.5f); // no crash, no call on a dead behaviour
    EXPECT_EQ(Invokee::total, 0);

    auto* c = h.world().create("B")->add<Invokee>();
    c->invoke("Missing", 0);
    h.step();
    // Exactly one line: the unknown name is logged, and the call dropped with its behaviour left
    // nothing in the log.
    EXPECT_EQ(h.logLines().size(), 1u);
}
