#include "engine/physics/colliders.h"
#include "engine/world/world.h"
#include "game/level/food_adhere.h"
#include "game/level/player_move.h"
#include "game/objects/infinite_score.h"
#include "game/objects/wave_manager.h"
#include "game/objects/wave_move.h"
#include "tools/validate_levels/play_checks.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace levelcheck {

namespace {

float RadiusOf(const eng::Object& o) {
    auto* c = o.get<eng::CircleCollider>();
    eng::Vec3 s = o.lossyScale();
    return c ? c->radius * std::max(std::fabs(s.x), std::fabs(s.y)) : 0;
}

// A wave stops growing this short of its full scale.
constexpr float kGrowthLeft = 0.03f;

} // namespace

void CheckWavesThreaten(eng::World& world, eng::Object& level, Problems& out) {
    auto managers = level.getAllInChildren<game::WaveManager>(true);
    // The endless sky's waves press the low orbits; its light comes and goes.
    if (managers.empty() || level.getInChildren<game::InfiniteScore>(true)) return;
    // The managers wrote their scales into the shared wave as the level opened.
    auto wave = world.assets().load<eng::Template>(game::WaveManager::kWave);
    auto* grow = wave && wave->root ? wave->root->get<game::WaveMove>() : nullptr;
    auto* shape = wave && wave->root ? wave->root->get<eng::CircleCollider>() : nullptr;
    if (!grow || !shape) return;
    float reach = shape->radius * (grow->maxScale - kGrowthLeft);
    eng::Object* player = nullptr;
    for (auto* m : level.getAllInChildren<game::PlayerMove>(true))
        player = &m->object();
    if (!player) return;
    float body = RadiusOf(*player);
    eng::Object* overlap = player->find("PlayerOverlap");
    float pickup = overlap ? RadiusOf(*overlap) : 0;
    for (auto* m : managers) {
        const eng::Object& source = m->trans ? *m->trans : m->object();
        bool threatens = false;
        for (auto* food : level.getAllInChildren<game::FoodAdhere>(true)) {
            // Taken from above the wave only if the pickup reaches it from outside the wave.
            float d = (food->object().position() - source.position()).xy().length();
            threatens |= d + pickup + RadiusOf(food->object()) <= reach + body;
        }
        if (!threatens) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.2f", reach);
            out.push_back("the danger waves of \"" + m->object().path() + "\" reach " + buf +
                          " from \"" + source.path() +
                          "\" and cover no light that could not be taken from above them");
        }
    }
}

} // namespace levelcheck
