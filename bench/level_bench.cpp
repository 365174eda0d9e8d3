#include "engine/physics/physics_world.h"
#include "engine/testing/harness.h"
#include "game/shell/level_manager.h"
#include "level_play.h"
#include "shipped_levels.h"
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <memory>
#include <vector>

// One frame of play in each shipped level, headless: the player held at its sphere's edge,
// orbiting and passing between fields, the referee counting food every frame. Each run lasts
// from the end of the countdown until the level is won or lost, or kRun seconds have passed
// (the spawners' levels fill up over time, so a run is measured whole, not its first
// moments). Beside it, the floor: the same runs' Box2D worlds, copied every two seconds with
// the same bodies, shapes and contact rule, stepped alone at the same 50 steps a second.
// Targets: a frame within 3× its floor, and at least 3,000× real time (the x_realtime
// counter: seconds of play per second of running). And the first frame after a switch, when
// the level's started hooks run (the referee's initialisation, the spheres finding the
// player); the switch itself is in level_switch_bench.cpp.

namespace {

constexpr float kRun = 30;
constexpr float kSnapshotEvery = 2;

// False, with the benchmark marked skipped, when the level is not there.
bool found(benchmark::State& state, const Play& play) {
    if (!play.ok) state.SkipWithError("no such level");
    return play.ok;
}

bool runOver(Play& play, float since) {
    return play.ended() || play.h.world().time().time - since >= kRun;
}

void BM_LevelFrame(benchmark::State& state, const std::string& level) {
    Play play(level);
    if (!found(state, play)) return;
    play.h.step();
    play.restart();
    double since = play.h.world().time().time;
    for (auto _ : state) {
        play.h.step();
        if (runOver(play, static_cast<float>(since))) {
            state.PauseTiming();
            play.restart();
            since = play.h.world().time().time;
            state.ResumeTiming();
        }
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * eng::Harness::kFrame,
                           benchmark::Counter::kIsRate);
}

// A level's Box2D world at one moment, copied into a world of its own: the bodies with their
// poses, speeds and masses, the shapes, and the contact rule of the original, whose answers
// are asked once for every pair of shapes. Before each step every body is put back as it
// was, so each step does the work the level's steps did around that moment.
class Snapshot : public b2ContactFilter {
  public:
    explicit Snapshot(b2World& from) : world_(from.GetGravity()) {
        world_.SetAllowSleeping(from.GetAllowSleeping());
        world_.SetContinuousPhysics(from.GetContinuousPhysics());
        std::vector<b2Fixture*> originals;
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.allowSleep = b->IsSleepingAllowed();
            def.awake = b->IsAwake();
            def.fixedRotation = b->IsFixedRotation();
            def.bullet = b->IsBullet();
            def.enabled = b->IsEnabled();
            def.gravityScale = b->GetGravityScale();
            b2Body* copy = world_.CreateBody(&def);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.density = f->GetDensity();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                fd.userData.pointer = originals.size();
                copy->CreateFixture(&fd);
                originals.push_back(f);
            }
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
            poses_.push_back({copy, def.position, def.angle, def.linearVelocity,
                              def.angularVelocity, def.awake});
        }
        b2ContactFilter* rule = from.GetContactManager().m_contactFilter;
        shapes_ = originals.size();
        meets_.assign(shapes_ * shapes_, false);
        for (size_t i = 0; i < shapes_; ++i)
            for (size_t j = 0; j < shapes_; ++j)
                if (originals[i]->GetBody() != originals[j]->GetBody())
                    meets_[i * shapes_ + j] = rule->ShouldCollide(originals[i], originals[j]);
        world_.SetContactFilter(this);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return meets_[a->GetUserData().pointer * shapes_ + b->GetUserData().pointer];
    }
    void step() {
        for (const Pose& p : poses_) {
            if (p.body->GetPosition() != p.at || p.body->GetAngle() != p.angle)
                p.body->SetTransform(p.at, p.angle);
            p.body->SetLinearVelocity(p.velocity);
            p.body->SetAngularVelocity(p.spin);
            p.body->SetAwake(p.awake);
        }
        world_.Step(eng::Time::kFixedStep, 8, 3);
    }
    size_t bodies() const { return poses_.size(); }

  private:
    struct Pose {
        b2Body* body;
        b2Vec2 at;
        float angle;
        b2Vec2 velocity;
        float spin;
        bool awake;
    };
    b2World world_;
    std::vector<Pose> poses_;
    std::vector<bool> meets_;
    size_t shapes_ = 0;
};

void BM_LevelBox2DAlone(benchmark::State& state, const std::string& level) {
    Play play(level);
    if (!found(state, play)) return;
    play.h.step();
    play.restart();
    std::vector<std::unique_ptr<Snapshot>> snapshots;
    float since = play.h.world().time().time;
    do {
        play.h.run(kSnapshotEvery);
        snapshots.push_back(std::make_unique<Snapshot>(play.h.world().physics().box2d()));
    } while (!runOver(play, since));
    double due = 0, bodies = 0;
    size_t next = 0;
    for (auto _ : state) {
        due += eng::Harness::kFrame;
        while (due + 1e-7 >= eng::Time::kFixedStep) {
            due -= eng::Time::kFixedStep;
            snapshots[next]->step();
            bodies += static_cast<double>(snapshots[next]->bodies());
            next = (next + 1) % snapshots.size();
        }
    }
    state.counters["snapshots"] = static_cast<double>(snapshots.size());
    state.counters["bodies"] = benchmark::Counter(bodies, benchmark::Counter::kAvgIterations);
}

void BM_LevelFirstFrame(benchmark::State& state, const std::string& level) {
    Play play(level);
    if (!found(state, play)) return;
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
