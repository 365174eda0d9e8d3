#include "engine/physics/physics_world.h"
#include "engine/testing/harness.h"
#include "game/shell/level_manager.h"
#include "level_play.h"
#include "shipped_levels.h"
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

// One frame of play in each shipped level, headless: the player held at its sphere's edge,
// orbiting and passing between fields, the referee counting food every frame. Beside it, the
// floor: the same level's Box2D world, with the same bodies and shapes, stepped alone at the
// same 50 steps a second. Targets: a frame within 3× its floor, and at least 3,000× real time
// (the x_realtime counter: seconds of play per second of running). And the first frame after a
// switch, when the level's started hooks run (the referee's initialisation, the spheres finding
// the player); the switch itself is in level_switch_bench.cpp.

namespace {

void BM_LevelFrame(benchmark::State& state, const std::string& level) {
    Play play(level);
    if (!play.ok) {
        state.SkipWithError("no such level");
        return;
    }
    play.h.step();
    play.restart();
    for (auto _ : state) {
        play.h.step();
        if (play.ended()) {
            state.PauseTiming();
            play.restart();
            state.ResumeTiming();
        }
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * eng::Harness::kFrame,
                           benchmark::Counter::kIsRate);
}

// The level's own Box2D world two seconds into held play, stepped alone: before each step
// every body is put back where it was then, with its velocity and its sleep, so each step
// does the same work the level's steps do around that moment.
void BM_LevelBox2DAlone(benchmark::State& state, const std::string& level) {
    Play play(level);
    if (!play.ok) {
        state.SkipWithError("no such level");
        return;
    }
    play.h.step();
    play.restart();
    play.h.run(2);
    b2World& b2 = play.h.world().physics().box2d();
    struct Pose {
        b2Body* body;
        b2Vec2 at;
        float angle;
        b2Vec2 velocity;
        float spin;
        bool awake;
    };
    std::vector<Pose> poses;
    for (b2Body* b = b2.GetBodyList(); b; b = b->GetNext())
        poses.push_back({b, b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(),
                         b->GetAngularVelocity(), b->IsAwake()});
    double due = 0;
    for (auto _ : state) {
        due += eng::Harness::kFrame;
        while (due + 1e-7 >= eng::Time::kFixedStep) {
            due -= eng::Time::kFixedStep;
            for (const Pose& p : poses) {
                if (p.body->GetPosition() != p.at || p.body->GetAngle() != p.angle)
                    p.body->SetTransform(p.at, p.angle);
                p.body->SetLinearVelocity(p.velocity);
                p.body->SetAngularVelocity(p.spin);
                p.body->SetAwake(p.awake);
            }
            b2.Step(eng::Time::kFixedStep, 8, 3);
        }
    }
    state.counters["bodies"] = static_cast<double>(b2.GetBodyCount());
    state.counters["contacts"] = static_cast<double>(b2.GetContactCount());
}

void BM_LevelFirstFrame(benchmark::State& state, const std::string& level) {
    Play play(level);
    if (!play.ok) {
        state.SkipWithError("no such level");
        return;
    }
    game::LevelManager* levels = game::LevelManager::_instance();
    for (auto _ : state) {
        state.PauseTiming();
        // One level at a time, as in play, where a discarded level lives one second.
        play.h.world().destroy(levels->cur_level.get());
        play.h.step();
        levels->OpenNormalLevel(level);
        state.ResumeTiming();
        play.h.step();
    }
}

const bool registered = [] {
    for (const std::string& level : shippedLevels()) {
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + level).c_str(), BM_LevelFrame, level)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LevelBox2DAlone/" + level).c_str(), BM_LevelBox2DAlone,
                                     level)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const std::string& level : shippedLevels())
        benchmark::RegisterBenchmark(("BM_LevelFirstFrame/" + level).c_str(), BM_LevelFirstFrame,
                                     level)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
