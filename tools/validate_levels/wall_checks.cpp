/*
 * Traces the straight path of stones from a chapter 7 wall and reports, wall by wall, how many
 * lanes miss the camera's view and how many meet no "BlackHole" collider. The views are collected
 * once for the level, which leaves the world framed at the last screen size. Each lane's start
 * then goes through the wall's transform, and the same ray test serves for view boxes and box
 * colliders.
 */
#include "engine/physics/colliders.h"
#include "engine/world/world.h"
#include "game/objects/spawn_barrier_chapter7.h"
#include "game/shell/level_name.h"
#include "tools/validate_levels/play_checks.h"
#include "tools/validate_levels/views.h"
#include <algorithm>
#include <cmath>

namespace levelcheck {

namespace {

// The wall's lanes: stones start at (b, b, 1) under the spawner, b a whole number from -10 to
// 9, and drift down and to the right.
constexpr int kLaneFrom = -10, kLaneTo = 9;
// Kept at unit length, about (0.71, -0.71), so that a dot product with it is a distance along the
// ray.
const eng::Vec2 kDrift = eng::Vec2{1, -1} * (1 / std::sqrt(2.0f));

// The stretch of the ray p + t d (t >= 0) inside a box of half sizes `half` turned so that
// `ax` is its x axis; false when it misses.
bool RayMeetsBox(eng::Vec2 p, eng::Vec2 c, eng::Vec2 ax, eng::Vec2 half, float pad) {
    eng::Vec2 ay{-ax.y, ax.x};
    eng::Vec2 q = p - c;
    float px = eng::dot(q, ax), py = eng::dot(q, ay);
    float dx = eng::dot(kDrift, ax), dy = eng::dot(kDrift, ay);
    float lo = 0, hi = 1e6f;
    // Narrows [lo, hi] to the part of the ray between two parallel sides. From (-3, 3) towards an
    // unturned box of half sizes (2, 1) at the origin, x gives 1.41 to 7.07 and y gives 2.83 to
    // 5.66, so they overlap and the ray hits.
    auto slab = [&](float o, float d, float h) {
        // Running along the slab, the ray would divide by nearly zero; it stays inside only if it
        // starts there.
        if (std::fabs(d) < 1e-6f) return std::fabs(o) <= h;
        float a = (-h - o) / d, b = (h - o) / d;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
        return lo <= hi;
    };
    return slab(px, dx, half.x + pad) && slab(py, dy, half.y + pad);
}

// Tests the ray's nearest point to the centre. Clamping t at 0 means a disc behind the start
// counts only when it covers the start.
bool RayMeetsDisc(eng::Vec2 p, eng::Vec2 c, float r) {
    eng::Vec2 q = c - p;
    float t = std::max(0.0f, eng::dot(q, kDrift));
    return (p + kDrift * t - c).length() <= r;
}

// Whether a stone drifting from `p` sinks into something tagged "BlackHole".
bool Sinks(eng::World& world, eng::Object& level, eng::Vec2 p) {
    for (eng::Object* o : world.findAllWithTag("BlackHole")) {
        // The tag search spans the whole world, so objects under another root are dropped here.
        if (o->root() != &level || !o->activeInScene()) continue;
        eng::Vec3 s = o->lossyScale();
        if (auto* c = o->get<eng::CircleCollider>(); c && c->enabled())
            if (RayMeetsDisc(p, o->position().xy(), c->radius * std::fabs(s.x) + 0.2f)) return true;
        if (auto* b = o->get<eng::BoxCollider>(); b && b->enabled()) {
            float rad = o->rotation() * eng::kDeg2Rad;
            eng::Vec2 half{b->size.x * std::fabs(s.x) / 2, b->size.y * std::fabs(s.y) / 2};
            if (RayMeetsBox(p, o->position().xy(), {std::cos(rad), std::sin(rad)}, half, 0))
                return true;
        }
    }
    return false;
}

} // namespace

void CheckWallLanes(eng::World& world, eng::Object& level, Problems& out) {
    if (game::LevelNameOf(level.name) != "Level_2_1") return;
    auto walls = level.getAllInChildren<game::SpawnBarrier_chapter7>(true);
    if (walls.empty()) return;
    std::vector<View> views;
    ForEachView(world, [&](const View& v) { views.push_back(v); });
    for (auto* wall : walls) {
        int unseen = 0, kept = 0;
        std::string aspects;
        for (int b = kLaneFrom; b <= kLaneTo; ++b) {
            eng::Vec2 p = wall->object().transformPoint({float(b), float(b), 1}).xy();
            bool missed = false;
            for (const View& v : views)
                if (!RayMeetsBox(p, v.centre, {1, 0}, v.half, 0)) {
                    // A lane missed at both sizes still adds one to the count, and an aspect is
                    // listed once per wall.
                    missed = true;
                    if (aspects.find(v.aspect) == std::string::npos)
                        aspects += (aspects.empty() ? "" : ", ") + v.aspect;
                }
            unseen += missed;
            kept += Sinks(world, level, p) ? 0 : 1;
        }
        if (unseen)
            out.push_back("the wall \"" + wall->object().path() + "\" sends stones down " +
                          std::to_string(unseen) + " lanes that never cross the view at " +
                          aspects);
        if (kept)
            out.push_back("the wall \"" + wall->object().path() + "\" sends stones down " +
                          std::to_string(kept) + " lanes that end in nothing that takes them");
    }
}

} // namespace levelcheck
