#include "engine/app/dump_screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"
#include <algorithm>
#include <cmath>

namespace eng::sdl {

using Json = nlohmann::ordered_json;

namespace {

// A rectangle in window pixels from two opposite corners in any order.
Rect pixels(Vec2 a, Vec2 b) {
    return Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Json place(Rect r, bool visible, bool input) {
    return {{"rect", Json::array({r.x, r.y, r.width, r.height})},
            {"visible", visible},
            {"input", input}};
}

bool within(const Object& o, const Object& top) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &top) return true;
    return false;
}

// Whether a press at the screen point ends on this graphic's object, and a button there would
// act on it.
bool reaches(const UiSystem& ui, const Graphic& g, Vec2 at) {
    Graphic* hit = ui.raycast(at);
    if (!hit || !within(hit->object(), g.object())) return false;
    for (const Object* o = &g.object(); o; o = o->parent())
        if (auto* s = o->get<Selectable>(); s && s->enabled()) return s->isInteractable();
    return true;
}

void uiPlaces(World& world, std::map<const Object*, Json>& out) {
    UiSystem& ui = world.ui();
    ui.layout();
    Rect window{0, 0, static_cast<float>(world.screenSize().x),
                static_cast<float>(world.screenSize().y)};
    std::map<const Graphic*, const UiDrawItem*> drawn;
    std::vector<UiDrawItem> list = ui.drawList();
    for (const UiDrawItem& item : list)
        drawn[item.graphic] = &item;
    world.forEachObject([&](Object& o) {
        auto* g = o.get<Graphic>();
        RectTransform* rt = g ? g->rectTransform() : nullptr;
        if (!rt) return;
        Rect canvas = rt->worldRect();
        Rect r = pixels(ui.canvasToScreen(canvas.min()), ui.canvasToScreen(canvas.max()));
        auto it = drawn.find(g);
        bool visible = false, input = false;
        if (it != drawn.end() && g->drawColor().a > 0) {
            Rect shown = r.intersect(window);
            if (it->second->clipped)
                shown = shown.intersect(pixels(ui.canvasToScreen(it->second->clip.min()),
                                               ui.canvasToScreen(it->second->clip.max())));
            visible = shown.width > 0 && shown.height > 0;
            input = visible && g->raycastTarget && reaches(ui, *g, shown.center());
        } else if (it != drawn.end() && g->raycastTarget) {
            // Drawn clear, it still takes presses.
            Rect shown = r.intersect(window);
            input = shown.width > 0 && shown.height > 0 && reaches(ui, *g, shown.center());
        }
        out[&o] = place(r, visible, input);
    });
}

void spritePlaces(World& world, std::map<const Object*, Json>& out) {
    const Camera* camera = Camera::main(world);
    Vec2 screen = world.screenSize();
    world.forEachObject([&](Object& o) {
        auto* s = o.get<SpriteRenderer>();
        if (!s || !camera || out.count(&o)) return;
        Vec3 scale = o.lossyScale();
        Vec2 half = s->drawSize() * 0.5f;
        half = {half.x * std::abs(scale.x), half.y * std::abs(scale.y)};
        float turn = o.rotation() * kPi / 180;
        float c = std::cos(turn), n = std::sin(turn);
        Vec3 at = o.position();
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (Vec2 k : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}}) {
            Vec2 d{k.x * half.x, k.y * half.y};
            Vec2 p =
                camera->worldToScreen({at.x + d.x * c - d.y * n, at.y + d.x * n + d.y * c, at.z});
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        Rect r = Rect::fromMinMax(lo, hi);
        Rect shown = r.intersect({0, 0, screen.x, screen.y});
        bool visible = o.activeInScene() && s->enabled() && s->sprite && s->color.a > 0 &&
                       shown.width > 0 && shown.height > 0;
        out[&o] = place(r, visible, false);
    });
}

} // namespace

std::map<const Object*, Json> screenPlaces(World& world) {
    std::map<const Object*, Json> out;
    uiPlaces(world, out);
    spritePlaces(world, out);
    return out;
}

} // namespace eng::sdl
