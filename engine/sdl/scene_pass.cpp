/*
 * Records sprites and trails into a DrawOps as copies and triangles. drawScene() keeps the order
 * of its list, so later entries are recorded over earlier ones. A View turns world units into
 * pixels of the target, and scaled() lets the same list be recorded for a smaller buffer. Upright
 * sprites become rectangle copies, while turned or mirrored sprites and trails become textured
 * geometry.
 */
#include "engine/sdl/scene_pass.h"
#include "engine/base/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/sdl/draw_ops.h"
#include "engine/sdl/textures.h"
#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
// Clamping first keeps the cast in range: 1.2 gives 255 and 0.5 gives 128.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void drawSprite(DrawOps& r, TextureCache& textures, const SpriteRenderer& s, const View& view,
                bool additive) {
    if (s.color.a <= 0) return;
    const TextureCache::Texture* t = textures.get(s.sprite.get());
    if (!t) return;
    const Object& o = s.object();
    Vec3 scale = o.lossyScale();
    Vec2 size = s.drawSize();
    float w = size.x * std::abs(scale.x) * view.ppu, h = size.y * std::abs(scale.y) * view.ppu;
    // Sprites thinner than a quarter pixel are skipped: 0.01 units at 20 pixels per unit is only
    // 0.2.
    if (w < 0.25f || h < 0.25f) return;
    Vec2 at = view.toPixels(o.position());
    // Half the diagonal covers the sprite at whatever angle, so the test below needs no rotation:
    // 30 by 40 pixels reach 25.
    float reach = 0.5f * std::sqrt(w * w + h * h);
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > view.target.x ||
        at.y - reach > view.target.y)
        return;
    // A negative scale mirrors as well, so together with the flip flag it cancels out.
    bool flipX = s.flipX != (scale.x < 0), flipY = s.flipY != (scale.y < 0);
    float turn = wrapDegrees(o.rotation());
    // Opaque art drawn at full alpha needs no blending, which the software renderer pays
    // dearly for on big backdrops.
    bool copy = t->opaque && s.color.a >= 1 && !additive;
    SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD
                         : copy   ? SDL_BLENDMODE_NONE
                                  : SDL_BLENDMODE_BLEND;
    if (std::abs(turn) < 0.01f && !flipX && !flipY) {
        SDL_FRect dst{at.x - w / 2, at.y - h / 2, w, h};
        // The software renderer puts a copy on whole pixels the same way: cut towards zero.
        SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h)};
        SDL_Color tint{byte(s.color.r), byte(s.color.g), byte(s.color.b), byte(s.color.a)};
        bool baked = false;
        SDL_Rect seen =
            seenPart(whole, {static_cast<int>(view.target.x), static_cast<int>(view.target.y)});
        SDL_Rect part = seen;
        // A camera shaken by up to a tenth of the view's height still sees only what is kept.
        int shake = static_cast<int>(view.target.y) / 8;
        // For a view 1080 high the margin is 135 pixels, more than the 108 of a shake by a tenth.
        // Without a sized copy the native texture is stretched instead.
        SDL_Texture* sized =
            textures.atSize(*t, whole.w, whole.h, tint, baked, seen.w > 0 ? &part : nullptr, shake);
        SDL_Texture* tex = sized ? sized : textures.native(*t);
        if (!tex) return;
        // Baked, the copy keeps the tint's alpha.
        bool opaque = t->opaque && tint.a == 255;
        // The colour is already in the baked pixels and would otherwise be applied twice. The
        // opaque flag has to be worked out before this, since the reset puts alpha at 255.
        if (baked) tint = {255, 255, 255, 255};
        if (sized) {
            copyPart(r, tex, whole, seen, part, mode, tint, opaque);
        } else {
            r.copy(tex, nullptr, dst, mode, tint, true);
        }
        return;
    }
    // Turned or mirrored: a textured quad (cheaper than SDL's rotated copies in software).
    float a = turn * kDeg2Rad, c = std::cos(a), sn = std::sin(a);
    // Screen y points down, so a counter-clockwise turn is (c, -s) for the sprite's x axis.
    Vec2 ax{c * w / 2, -sn * w / 2}, ay{sn * h / 2, c * h / 2};
    // Mirroring swaps the texture coordinates and leaves the corners where they are.
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = flipY ? 1.0f : 0.0f, v1 = 1 - v0;
    SDL_Color col{byte(s.color.r), byte(s.color.g), byte(s.color.b), byte(s.color.a)};
    // Corners run clockwise from the top left of the unturned sprite. At 90 degrees ax is (0,
    // -w/2), so the right edge, p1 to p2, ends up on top.
    Vec2 p0 = at - ax - ay, p1 = at + ax - ay, p2 = at + ax + ay, p3 = at - ax + ay;
    SDL_Vertex v[4] = {{{p0.x, p0.y}, col, {u0, v0}},
                       {{p1.x, p1.y}, col, {u1, v0}},
                       {{p2.x, p2.y}, col, {u1, v1}},
                       {{p3.x, p3.y}, col, {u0, v1}}};
    const int index[6] = {0, 1, 2, 0, 2, 3};
    if (SDL_Texture* tex = textures.native(*t))
        r.geometry(tex, v, 4, index, 6, mode, textures.lastingPixels(*t));
}

// Builds a ribbon with two vertices for each point, half a width to either side of the path, and
// records it as one mesh.
void drawTrail(DrawOps& r, TextureCache& textures, const TrailRenderer& t, const View& view,
               bool additive) {
    const auto& pts = t.points();
    // Two points are the least that make a strip, and they keep the division by n - 1 below from
    // being by zero.
    if (pts.size() < 2 || t.color.a <= 0) return;
    const TextureCache::Texture* own = t.sprite ? textures.get(t.sprite.get()) : nullptr;
    // The soft band also stands in when the trail has a sprite but its texture cannot be had.
    SDL_Texture* tex = own ? textures.native(*own) : textures.softBand();
    const SDL_Surface* pixels = own ? textures.lastingPixels(*own) : nullptr;
    std::vector<SDL_Vertex> verts;
    std::vector<int> index;
    verts.reserve(pts.size() * 2);
    index.reserve(pts.size() * 6);
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 here = view.toPixels(pts[i].position);
        // The direction at a point runs from its previous to its next neighbour, which evens out
        // the joints. At either end the point itself replaces the missing neighbour.
        Vec2 a = view.toPixels(pts[i == 0 ? 0 : i - 1].position);
        Vec2 b = view.toPixels(pts[i + 1 < n ? i + 1 : i].position);
        Vec2 along = (b - a).normalized();
        Vec2 across{-along.y, along.x};
        float age = t.age(pts[i]);
        float half = lerp(t.startWidth, t.endWidth, age) * view.ppu / 2;
        // Alpha fades with age: 0.8 at age 0.25 becomes 0.6.
        SDL_Color c{byte(t.color.r), byte(t.color.g), byte(t.color.b), byte(t.color.a * (1 - age))};
        float u = static_cast<float>(i) / static_cast<float>(n - 1);
        Vec2 p = here + across * half, q = here - across * half;
        verts.push_back({{p.x, p.y}, c, {u, 0}});
        verts.push_back({{q.x, q.y}, c, {u, 1}});
        if (i > 0) {
            int k = static_cast<int>(2 * i);
            // Two triangles join this pair of vertices to the one before: for i = 1, k is 2 and
            // they are 0, 1, 2 and 1, 3, 2.
            index.insert(index.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    r.geometry(tex, verts.data(), static_cast<int>(verts.size()), index.data(),
               static_cast<int>(index.size()), additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
               pixels);
}
} // namespace

View View::of(const Camera& camera, Vec2 targetSize) {
    View v;
    v.eye = camera.object().position().xy();
    v.target = targetSize;
    v.centre = targetSize / 2;
    v.ppu = camera.pixelsPerUnit(targetSize);
    return v;
}

// The eye stays, being in world units; only pixel values shrink. At 0.25 a 1920 by 1080 target
// becomes 480 by 270, and 100 pixels per unit become 25.
View View::scaled(float f) const {
    View v = *this;
    v.centre = centre * f;
    v.ppu = ppu * f;
    v.target = target * f;
    return v;
}

void drawScene(DrawOps& r, TextureCache& textures, const std::vector<Drawable>& list,
               const View& view, bool additive) {
    for (const Drawable& d : list) {
        if (d.sprite) drawSprite(r, textures, *d.sprite, view, additive);
        // An entry holding both has its trail recorded over its sprite.
        if (d.trail) drawTrail(r, textures, *d.trail, view, additive);
    }
}

} // namespace eng::sdl
