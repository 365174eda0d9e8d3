#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"
#include "engine/testing/harness.h"
#include "engine/world/world.h"
#include "game/game.h"
#include "game/level/game_manager.h"
#include "game/shell/level_manager.h"
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cmath>
#include <vector>

// The heaviest levels of chapters 1, 5, 6 and 7 (the most shapes and moving parts: Level_1_3
// with two planets, drifting light and the simple camera; Level_6_3 with travelling light and
// transfer and white portals; Level_7_2 with nested spheres on two planets), played one frame
// at a time, held at the sphere's edge, each beside its floor: Box2D alone stepping the same
// shapes, every shape put where its object stands each step and the player moving by
// velocity, at the game's 50 steps per second under 60 frames. Target: at most 83 µs and 1.5
// times the floor.

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;

eng::WorldConfig Prepared() {
    game::defineLayers();
    game::registerGameTypes();
    return eng::Harness::defaults();
}

void BM_ChapterLevelFrame(benchmark::State& state, const char* level) {
    eng::Harness h(Prepared());
    if (!game::startLevel(h.world(), level)) {
        state.SkipWithError("no such level");
        return;
    }
    auto restart = [&] {
        game::LevelManager::_instance()->RestartNormalLevel();
        h.release({640, 360});
        h.run(3.6f);
        h.press({640, 360});
        h.step();
    };
    h.step();
    restart();
    for (auto _ : state) {
        h.step();
        game::GameManager* gm = game::GameManager::_instance();
        if (!gm || gm->isWin || gm->isOver) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
}

struct Shape {
    b2Body* body;
    eng::Object* node;
};

void BM_ChapterLevelBox2DFloor(benchmark::State& state, const char* level) {
    eng::Harness h(Prepared());
    if (!game::startLevel(h.world(), level)) {
        state.SkipWithError("no such level");
        return;
    }
    h.run(3.6f);
    eng::Object* root = game::LevelManager::_instance()->cur_level.get();
    b2World world(b2Vec2(0, 0));
    std::vector<Shape> shapes;
    for (eng::Collider2D* c : root->getAllInChildren<eng::Collider2D>()) {
        eng::Object& o = c->object();
        eng::Vec3 p = o.position();
        eng::Vec3 s = o.lossyScale();
        float k = std::max(std::abs(s.x), std::abs(s.y));
        b2BodyDef def;
        bool player =
            o.get<eng::Body2D>() && o.get<eng::Body2D>()->bodyType == eng::BodyType::Dynamic;
        def.type = player ? b2_dynamicBody : b2_kinematicBody;
        def.position.Set(p.x, p.y);
        def.fixedRotation = true;
        b2Body* b = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.isSensor = c->isTrigger;
        fixture.density = 1;
        b2CircleShape circle;
        b2PolygonShape box;
        b2ChainShape chain;
        if (auto* cc = dynamic_cast<eng::CircleCollider*>(c)) {
            circle.m_radius = cc->radius * k;
            fixture.shape = &circle;
        } else if (auto* bc = dynamic_cast<eng::BoxCollider*>(c)) {
            box.SetAsBox(bc->size.x * s.x / 2, bc->size.y * s.y / 2);
            fixture.shape = &box;
        } else if (auto* pc = dynamic_cast<eng::PolygonCollider*>(c)) {
            // A field's outline: Box2D keeps polygons convex and small, so it goes in as a loop.
            std::vector<b2Vec2> points;
            for (eng::Vec2 q : pc->points)
                points.emplace_back(q.x * s.x, q.y * s.y);
            chain.CreateLoop(points.data(), static_cast<int>(points.size()));
            fixture.shape = &chain;
        } else {
            continue;
        }
        b->CreateFixture(&fixture);
        shapes.push_back({b, &o});
    }
    float pending = 0;
    for (auto _ : state) {
        pending += kFrame;
        while (pending >= kStep) {
            pending -= kStep;
            for (Shape& sh : shapes) {
                // Orbiting objects: a small turn about the origin stands in for the game's moves.
                b2Vec2 p = sh.body->GetPosition();
                float a = 0.6f * kStep;
                b2Vec2 q(p.x * std::cos(a) - p.y * std::sin(a),
                         p.x * std::sin(a) + p.y * std::cos(a));
                if (sh.body->GetType() == b2_dynamicBody)
                    sh.body->SetLinearVelocity(b2Vec2(-p.x * 0.1f, -p.y * 0.1f));
                else
                    sh.body->SetTransform(q, 0);
            }
            world.Step(kStep, 8, 3);
        }
    }
    state.counters["shapes"] = static_cast<double>(shapes.size());
}

BENCHMARK_CAPTURE(BM_ChapterLevelFrame, Level_6_3, "Level_6_3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChapterLevelBox2DFloor, Level_6_3, "Level_6_3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChapterLevelFrame, Level_7_2, "Level_7_2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChapterLevelBox2DFloor, Level_7_2, "Level_7_2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChapterLevelFrame, Level_1_3, "Level_1_3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChapterLevelBox2DFloor, Level_1_3, "Level_1_3")->Unit(benchmark::kMicrosecond);

} // namespace
