/*
 * Works out where graphics and sprites land in the window. UI rectangles go from canvas to screen
 * coordinates and are cut by the window and by the clip of their draw item, while sprites are
 * projected corner by corner through the main camera. Layout must run before a graphic's rectangle
 * and the draw list are read, so both public functions call it ahead of them. Presses are tested
 * for UI only; a sprite's input stays false.
 */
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

namespace {

// A rectangle in window pixels from two opposite corners in any order.
Rect pixels(Vec2 a, Vec2 b) {
    return Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Rect window(World& world) {
    return {0, 0, world.screenSize().x, world.screenSize().y};
}

bool empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

bool within(const Object& o, const Object& top) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &top) return true;
    return false;
}

// Whether a press at the screen point ends on this graphic's object, and a button there would
// act on it.
bool reaches(const UiSystem& ui, const Graphic& g, Vec2 at) {
    // A hit on a child counts too: a label on top of a button's image still belongs to the button.
    Graphic* hit = ui.raycast(at);
    if (!hit || !within(hit->object(), g.object())) return false;
    // The nearest enabled Selectable, from this object upwards, decides; with none, reaching the
    // graphic is enough.
    for (const Object* o = &g.object(); o; o = o->parent())
        if (auto* s = o->get<Selectable>(); s && s->enabled()) return s->isInteractable();
    return true;
}

ScreenPlace uiPlace(World& world, const Graphic& g, const UiDrawItem* drawn) {
    UiSystem& ui = world.ui();
    ScreenPlace out;
    Rect canvas = g.rectTransform()->worldRect();
    out.rect = pixels(ui.canvasToScreen(canvas.min()), ui.canvasToScreen(canvas.max()));
    // Not in the draw list: the rectangle is known, but nothing is shown, visible or pressable.
    if (!drawn) return out;
    out.shown = out.rect.intersect(window(world));
    if (drawn->clipped)
        out.shown = out.shown.intersect(
            pixels(ui.canvasToScreen(drawn->clip.min()), ui.canvasToScreen(drawn->clip.max())));
    if (empty(out.shown)) return out;
    // Drawn clear, it still takes presses.
    out.visible = g.drawColor().a > 0;
    out.input = g.raycastTarget && reaches(ui, g, out.shown.center());
    return out;
}

ScreenPlace spritePlace(World& world, const SpriteRenderer& s) {
    ScreenPlace out;
    const Camera* camera = Camera::main(world);
    if (!camera) return out;
    const Object& o = s.object();
    Vec3 scale = o.lossyScale();
    Vec2 half = s.drawSize() * 0.5f;
    // A negative scale flips the sprite without changing its size: 2 wide at scale -3 gives a half
    // width of 3.
    half = {half.x * std::abs(scale.x), half.y * std::abs(scale.y)};
    float turn = o.rotation() * kPi / 180;
    float c = std::cos(turn), n = std::sin(turn);
    Vec3 at = o.position();
    // Starts inside out, so the first corner replaces both ends.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // Turning changes which corners are outermost, so all four are projected: a square of half
    // width 1 turned 45 degrees reaches about 1.41 each way in the world.
    for (Vec2 k : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}}) {
        Vec2 d{k.x * half.x, k.y * half.y};
        Vec2 p = camera->worldToScreen({at.x + d.x * c - d.y * n, at.y + d.x * n + d.y * c, at.z});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out.rect = Rect::fromMinMax(lo, hi);
    out.shown = out.rect.intersect(window(world));
    out.visible =
        o.activeInScene() && s.enabled() && s.sprite && s.color.a > 0 && !empty(out.shown);
    return out;
}

const UiDrawItem* find(const std::vector<UiDrawItem>& list, const Graphic* g) {
    for (const UiDrawItem& item : list)
        if (item.graphic == g) return &item;
    return nullptr;
}

} // namespace

std::map<const Object*, ScreenPlace> screenPlaces(World& world) {
    world.ui().layout();
    std::vector<UiDrawItem> list = world.ui().drawList();
    // Points into list, which must stay unchanged until the walk is over.
    std::map<const Graphic*, const UiDrawItem*> drawn;
    for (const UiDrawItem& item : list)
        drawn[item.graphic] = &item;
    std::map<const Object*, ScreenPlace> out;
    world.forEachObject([&](Object& o) {
        // An object with both a usable graphic and a sprite is reported by its graphic.
        if (auto* g = o.get<Graphic>(); g && g->rectTransform()) {
            auto it = drawn.find(g);
            out[&o] = uiPlace(world, *g, it == drawn.end() ? nullptr : it->second);
        } else if (auto* s = o.get<SpriteRenderer>()) {
            out[&o] = spritePlace(world, *s);
        }
    });
    return out;
}

ScreenPlace screenPlace(World& world, const Object& o) {
    if (auto* g = o.get<Graphic>(); g && g->rectTransform()) {
        world.ui().layout();
        std::vector<UiDrawItem> list = world.ui().drawList();
        return uiPlace(world, *g, find(list, g));
    }
    if (auto* s = o.get<SpriteRenderer>()) return spritePlace(world, *s);
    return {};
}

} // namespace eng::sdl
