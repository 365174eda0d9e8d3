/*
 * Finds the field that holds an object's colour or opacity and reads or writes it in place. tint()
 * looks for a Graphic before a SpriteRenderer, and the alpha functions try a CanvasGroup ahead of
 * both. With none of them, reads give nullopt and writes do nothing.
 */
#include "engine/anim/visual.h"
#include "engine/base/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng::visual {

namespace {
Color* tint(const Object& o) {
    if (auto* g = o.get<Graphic>()) return &g->color;
    if (auto* s = o.get<SpriteRenderer>()) return &s->color;
    return nullptr;
}
} // namespace

std::optional<float> alpha(const Object& o) {
    if (auto* g = o.get<CanvasGroup>()) return g->alpha;
    if (Color* c = tint(o)) return c->a;
    return std::nullopt;
}

void setAlpha(Object& o, float a) {
    if (auto* g = o.get<CanvasGroup>())
        g->alpha = a;
    else if (Color* c = tint(o))
        c->a = a;
}

std::optional<Color> color(const Object& o) {
    if (Color* c = tint(o)) return *c;
    return std::nullopt;
}

void setColor(Object& o, Color c) {
    if (Color* t = tint(o)) *t = c;
}

} // namespace eng::visual
