#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"
#include "engine/testing/harness.h"
#include "engine/world/world.h"
#include "game/game.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/shell/level_manager.h"
#include "level_play.h"
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cmath>
#include <memory>

// A frame of play in the busiest barrier level (Level_4_2: three holes, two ring spawners of
// homing stones) and in the endless level after ten minutes of play, each beside Box2D
// stepping the same shapes alone. The player holds at its sphere's edge; in the endless run
// it is given lives enough to last. Target: at most 83 µs a frame and 1.5 × the floor.

namespace {

// Bodies and shapes switched on in the scene.
int shapes(eng::World& w) {
    int n = 0;
    w.forEachObject([&](eng::Object& o) {
        for (auto& b : o.behaviours())
            if (auto* c = dynamic_cast<eng::Collider2D*>(b.get()); c && c->activeAndEnabled()) ++n;
    });
    return n;
}

// The endless level never ends by its rules: the run is over once the player is gone.
bool over(Play& play) {
    game::GameManager* gm = game::GameManager::_instance();
    return !gm || play.ended() || (gm->m_player && gm->m_player->IsDead);
}

// The same shapes in a bare Box2D world: what moves keeps its velocity, the rest stands;
// fields become circles of their reach. One step per frame.
struct Floor {
    b2World world{b2Vec2(0, 0)};
    int bodies = 0;

    explicit Floor(eng::World& w) {
        w.forEachObject([&](eng::Object& o) {
            auto* shape = o.get<eng::Collider2D>();
            if (!shape || !shape->activeAndEnabled()) return;
            b2BodyDef def;
            auto* rb = o.get<eng::Body2D>();
            def.type =
                rb ? (rb->bodyType == eng::BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody)
                   : b2_staticBody;
            def.position.Set(o.position().x, o.position().y);
            if (rb) def.linearVelocity.Set(rb->velocity.x, rb->velocity.y);
            b2Body* b = world.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.isSensor = shape->isTrigger;
            fixture.density = 1;
            b2CircleShape circle;
            b2PolygonShape box;
            if (auto* c = dynamic_cast<eng::CircleCollider*>(shape)) {
                circle.m_radius = c->radius * std::fabs(o.lossyScale().x);
                fixture.shape = &circle;
            } else if (auto* bx = dynamic_cast<eng::BoxCollider*>(shape)) {
                box.SetAsBox(bx->size.x / 2, bx->size.y / 2);
                fixture.shape = &box;
            } else {
                circle.m_radius = 3.6f;
                fixture.shape = &circle;
            }
            b->CreateFixture(&fixture);
            ++bodies;
        });
    }
};

void BM_BusiestLevelFrame(benchmark::State& state) {
    Play play("Level_4_2");
    play.h.step();
    play.restart();
    play.h.run(8); // the rings have dropped their first stones
    state.counters["shapes"] = shapes(play.h.world());
    for (auto _ : state) {
        play.h.step();
        if (over(play)) {
            state.PauseTiming();
            play.restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_BusiestLevelBox2DFloor(benchmark::State& state) {
    Play play("Level_4_2");
    play.h.step();
    play.restart();
    play.h.run(8);
    Floor floor(play.h.world());
    state.counters["shapes"] = floor.bodies;
    for (auto _ : state)
        floor.world.Step(eng::Harness::kFrame, 8, 3);
}
BENCHMARK(BM_BusiestLevelBox2DFloor)->Unit(benchmark::kMicrosecond);

// Ten minutes into an endless run.
Play& endless() {
    static std::unique_ptr<Play> play;
    if (!play) {
        play = std::make_unique<Play>("Level_9_1");
        play->h.step();
        play->restart();
        for (int second = 0; second < 600; ++second) {
            if (auto* gm = game::GameManager::_instance()) gm->lives = 1000;
            play->h.run(1);
        }
    }
    return *play;
}

void BM_EndlessFrameAfterTenMinutes(benchmark::State& state) {
    Play& play = endless();
    state.counters["shapes"] = shapes(play.h.world());
    for (auto _ : state) {
        play.h.step();
        if (auto* gm = game::GameManager::_instance()) gm->lives = 1000;
    }
    state.counters["dead"] = over(play);
}
BENCHMARK(BM_EndlessFrameAfterTenMinutes)->Unit(benchmark::kMicrosecond);

void BM_EndlessBox2DFloor(benchmark::State& state) {
    Floor floor(endless().h.world());
    state.counters["shapes"] = floor.bodies;
    for (auto _ : state)
        floor.world.Step(eng::Harness::kFrame, 8, 3);
}
BENCHMARK(BM_EndlessBox2DFloor)->Unit(benchmark::kMicrosecond);

} // namespace
