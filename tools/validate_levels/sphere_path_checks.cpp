/*
 * Checks the order in which spheres are listed on each manager, using world positions and radii.
 * It first gathers the spheres that belong to planets, then walks every path pair by pair and
 * tests that each sphere encloses its follower or, for the first pair, lies close to it. On the
 * way it records which spheres are listed and which come after the first place, and a last pass
 * compares these sets. Findings are appended to the caller's list.
 */
#include "engine/base/object.h"
#include "engine/physics/colliders.h"
#include "game/level/fly_field.h"
#include "game/level/sphere_listener.h"
#include "game/objects/visible_manager.h"
#include "tools/validate_levels/play_checks.h"
#include <algorithm>
#include <cmath>
#include <set>

namespace levelcheck {

namespace {

struct Disc {
    eng::Vec2 c;
    float r;
};

Disc DiscOf(const eng::Object& o) {
    auto* col = o.get<eng::CircleCollider>();
    eng::Vec3 s = o.lossyScale();
    // The larger axis scale wins, and fabs keeps a mirrored object's radius positive: radius 2 at
    // scale (-3, 1) gives 6. Without a collider the disc shrinks to a point.
    float r = col ? col->radius * std::max(std::fabs(s.x), std::fabs(s.y)) : 0;
    return {o.position().xy(), r};
}

// The gap the player crosses between two neighbouring planets' spheres in the lens.
constexpr float kLens = 1.5f;

} // namespace

void CheckSpherePaths(eng::Object& level, Problems& out) {
    std::set<const eng::Object*> planetSpheres;
    // A planet's sphere is recognised by position in the hierarchy: the first child of the black
    // hole's parent.
    for (auto* field : level.getAllInChildren<game::FlyField>(true))
        if (eng::Object* hole = field->blackhole.get())
            if (eng::Object* unit = hole->parent(); unit && unit->child(0))
                planetSpheres.insert(unit->child(0));
    std::set<const eng::Object*> listed, dimmed;
    for (auto* manager : level.getAllInChildren<game::VisibleManager>(true)) {
        const auto& path = manager->sphereListeners;
        for (size_t i = 0; i < path.size(); ++i) {
            // An empty slot also splits the path, since the entry before it has no follower to be
            // compared with.
            if (!path[i]) continue;
            listed.insert(&path[i]->object());
            if (i > 0) dimmed.insert(&path[i]->object());
            if (i + 1 >= path.size() || !path[i + 1]) continue;
            // Leaving the next one lights this one: the player must then be at it.
            const eng::Object &outer = path[i]->object(), &inner = path[i + 1]->object();
            Disc a = DiscOf(outer), b = DiscOf(inner);
            float d = (a.c - b.c).length();
            // With radii 3 and 1, centres 2 apart pass (3 <= 3.05) and centres 2.1 apart fail
            // (3.1).
            bool nested = d + b.r <= a.r + 0.05f;
            // The gap is negative when the discs overlap, so overlap passes too. Two spheres of
            // radius 2.4 with centres 6 apart leave 1.2 and pass; at 7 apart they leave 2.2 and
            // fail.
            bool lens = i == 0 && planetSpheres.count(&outer) && planetSpheres.count(&inner) &&
                        d - a.r - b.r <= kLens;
            if (!nested && !lens)
                out.push_back("the sphere path lights \"" + outer.path() +
                              "\" when the player leaves \"" + inner.path() +
                              "\", which is neither inside it nor its neighbour");
        }
    }
    // With a single planet there is no other to leave for, so being only first is allowed.
    if (planetSpheres.size() < 2) return;
    for (const eng::Object* s : listed)
        if (planetSpheres.count(s) && !dimmed.count(s))
            out.push_back("the sphere \"" + s->path() +
                          "\" is only ever first in a path, so it stays lit when the player "
                          "leaves it for another planet");
}

} // namespace levelcheck
