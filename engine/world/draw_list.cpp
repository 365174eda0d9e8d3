/*
 * Gathers the sprites and trails of active objects into one list sorted for drawing; each entry
 * has one of its two pointers set and the other null.
 */
#include "engine/world/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/world/world.h"
#include <algorithm>

namespace eng::sdl {

std::vector<Drawable> collectDrawables(const World& world) {
    std::vector<Drawable> out;
    world.forEachObject([&](Object& o) {
        if (!o.activeInScene()) return;
        for (const auto& b : o.behaviours()) {
            if (!b->activeAndEnabled()) continue;
            if (auto* s = dynamic_cast<SpriteRenderer*>(b.get()))
                out.push_back({s, nullptr, s->sortingOrder, o.position().z});
            else if (auto* t = dynamic_cast<TrailRenderer*>(b.get()))
                out.push_back({nullptr, t, t->sortingOrder, o.position().z});
        }
    });
    // Lower sorting order comes first, then larger z: (0, z 5), (0, z 2), (1, z 9). Full ties keep
    // the order of the world walk.
    std::stable_sort(out.begin(), out.end(), [](const Drawable& a, const Drawable& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.z > b.z;
    });
    return out;
}

} // namespace eng::sdl
