#include "engine/sdl/draw_ops.h"
#include "engine/sdl/soft_geometry.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::sdl {

namespace {
bool empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
    if (empty(a)) return b;
    if (empty(b)) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every pixel a shape between these corners may touch, with one to spare for filtering.
SDL_Rect around(float x0, float y0, float x1, float y1) {
    int l = static_cast<int>(std::floor(std::min(x0, x1))) - 1;
    int t = static_cast<int>(std::floor(std::min(y0, y1))) - 1;
    int r = static_cast<int>(std::ceil(std::max(x0, x1))) + 1;
    int b = static_cast<int>(std::ceil(std::max(y0, y1))) + 1;
    return {l, t, r - l, b - t};
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

void DrawOps::begin(SDL_Point screen) {
    ops_.clear();
    vertices_.clear();
    indices_.clear();
    screen_ = screen;
    target_ = nullptr;
    targetSize_ = screen;
    clipped_ = false;
}

void DrawOps::setTarget(SDL_Texture* target, SDL_Point size) {
    target_ = target;
    targetSize_ = target ? size : screen_;
    clipped_ = false;
}

void DrawOps::setClip(const SDL_Rect* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

DrawOps::Op& DrawOps::add(Kind kind, SDL_BlendMode blend) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    op.blend = blend;
    op.target = target_;
    op.clipped = clipped_;
    if (clipped_) op.clip = clip_;
    return op;
}

namespace {
SDL_Rect within(SDL_Rect bounds, const DrawOps::Op& op, SDL_Point target) {
    bounds = meet(bounds, {0, 0, target.x, target.y});
    return op.clipped ? meet(bounds, op.clip) : bounds;
}
} // namespace

void DrawOps::clear(SDL_Color c) {
    // Clearing ignores the clip.
    Op& op = add(Kind::Clear, SDL_BLENDMODE_NONE);
    op.clipped = false;
    op.color = c;
    op.bounds = {0, 0, targetSize_.x, targetSize_.y};
}

void DrawOps::copy(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, SDL_BlendMode blend,
                   SDL_Color tint, bool stretched, bool opaque) {
    Op& op = add(Kind::Copy, blend);
    op.opaque = opaque;
    op.texture = tex;
    op.color = tint;
    op.hasSrc = src != nullptr;
    if (src) op.src = *src;
    op.dst = dst;
    op.stretched = stretched;
    op.bounds = within(around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h), op, targetSize_);
}

void DrawOps::fill(const SDL_FRect& dst, SDL_Color c, SDL_BlendMode blend) {
    Op& op = add(Kind::Fill, blend);
    op.color = c;
    op.dst = dst;
    op.bounds = within(around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h), op, targetSize_);
}

void DrawOps::geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* index, int ni,
                       SDL_BlendMode blend, const SDL_Surface* pixels) {
    if (nv <= 0 || ni <= 0) return;
    Op& op = add(Kind::Geometry, blend);
    op.texture = tex;
    op.pixels = tex ? pixels : nullptr;
    op.firstVertex = static_cast<uint32_t>(vertices_.size());
    op.vertices = static_cast<uint32_t>(nv);
    op.firstIndex = static_cast<uint32_t>(indices_.size());
    op.indices = static_cast<uint32_t>(ni);
    vertices_.insert(vertices_.end(), v, v + nv);
    indices_.insert(indices_.end(), index, index + ni);
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < nv; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    op.bounds = within(around(x0, y0, x1, y1), op, targetSize_);
}

namespace {
// The surface the screen's operations may be drawn onto directly: the renderer draws the
// screen 1:1 into it.
SDL_Surface* directTarget(SDL_Renderer* r, SDL_Surface* screen) {
    if (!screen) return nullptr;
    int w = 0, h = 0;
    SDL_Rect view;
    float sx = 0, sy = 0;
    SDL_SetRenderTarget(r, nullptr);
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w != screen->w || h != screen->h)
        return nullptr;
    SDL_RenderGetViewport(r, &view);
    SDL_RenderGetScale(r, &sx, &sy);
    bool plain = view.x == 0 && view.y == 0 && view.w == w && view.h == h && sx == 1 && sy == 1;
    return plain ? screen : nullptr;
}
} // namespace

void DrawOps::play(SDL_Renderer* r, const Op& op, const SDL_Rect* clip, SDL_Surface* direct) const {
    switch (op.kind) {
    case Kind::Clear:
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderClear(r);
        break;
    case Kind::Copy:
        SDL_SetTextureBlendMode(op.texture, op.blend);
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        SDL_RenderCopyF(r, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst);
        break;
    case Kind::Fill:
        SDL_SetRenderDrawBlendMode(r, op.blend);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRectF(r, &op.dst);
        break;
    case Kind::Geometry:
        if (direct && !op.target && op.pixels) {
            SDL_RenderFlush(r); // what SDL has queued lands first
            if (drawGeometry(direct, clip, op.pixels, op.blend, vertices_.data() + op.firstVertex,
                             static_cast<int>(op.vertices), indices_.data() + op.firstIndex,
                             static_cast<int>(op.indices))) {
                ++direct_;
                break;
            }
        }
        if (op.texture) {
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureColorMod(op.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(op.texture, 255);
        }
        SDL_RenderGeometry(r, op.texture, vertices_.data() + op.firstVertex,
                           static_cast<int>(op.vertices), indices_.data() + op.firstIndex,
                           static_cast<int>(op.indices));
        break;
    }
}

bool DrawOps::paintsOver(const Op& op) const {
    // Every pixel of the screen copied, pixel for pixel, over whatever was there: without
    // blending, or an opaque picture untinted (SDL's blend copies an opaque pixel as it is).
    bool untinted =
        op.color.r == 255 && op.color.g == 255 && op.color.b == 255 && op.color.a == 255;
    if (op.kind != Kind::Copy || op.target || op.stretched || op.clipped ||
        !(op.blend == SDL_BLENDMODE_NONE ||
          (op.blend == SDL_BLENDMODE_BLEND && op.opaque && untinted)))
        return false;
    const SDL_FRect& d = op.dst;
    auto whole = [](float v) { return v == std::floor(v); };
    if (!whole(d.x) || !whole(d.y) || !whole(d.w) || !whole(d.h) || d.x > 0 || d.y > 0 ||
        d.x + d.w < static_cast<float>(screen_.x) || d.y + d.h < static_cast<float>(screen_.y))
        return false;
    int w = 0, h = 0;
    if (op.hasSrc) {
        w = op.src.w;
        h = op.src.h;
    } else if (SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h) != 0) {
        return false;
    }
    return static_cast<float>(w) == d.w && static_cast<float>(h) == d.h;
}

size_t DrawOps::firstSeen() const {
    for (size_t i = ops_.size(); i-- > 0;)
        if (paintsOver(ops_[i])) return i;
    return 0;
}

void DrawOps::replay(SDL_Renderer* r, SDL_Surface* screen) const {
    SDL_Surface* direct = directTarget(r, screen);
    direct_ = 0;
    SDL_Texture* target = nullptr;
    SDL_SetRenderTarget(r, nullptr);
    size_t seen = firstSeen();
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        if (!op.target && i < seen) continue;
        if (op.target != target) {
            target = op.target;
            SDL_SetRenderTarget(r, target);
        }
        const SDL_Rect* clip = op.clipped ? &op.clip : nullptr;
        SDL_RenderSetClipRect(r, clip);
        play(r, op, clip, direct);
    }
    if (target) SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
}

void DrawOps::replay(SDL_Renderer* r, const SDL_Rect& area, SDL_Surface* screen) const {
    SDL_Surface* direct = directTarget(r, screen);
    direct_ = 0;
    SDL_SetRenderTarget(r, nullptr);
    size_t seen = firstSeen();
    for (size_t i = seen; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        if (op.target) continue;
        SDL_Rect part = meet(op.bounds, area);
        if (empty(part)) continue;
        SDL_Rect clip = op.clipped ? meet(op.clip, area) : area;
        SDL_RenderSetClipRect(r, &clip);
        if (op.kind == Kind::Clear) {
            SDL_FRect all{static_cast<float>(area.x), static_cast<float>(area.y),
                          static_cast<float>(area.w), static_cast<float>(area.h)};
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(r, &all);
        } else {
            play(r, op, &clip, direct);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

bool DrawOps::same(const Op& a, const DrawOps& other, const Op& b) const {
    if (a.kind != b.kind || a.blend != b.blend || a.stretched != b.stretched ||
        a.clipped != b.clipped || a.target != b.target || a.texture != b.texture ||
        a.hasSrc != b.hasSrc || !sameColor(a.color, b.color) || !sameRect(a.bounds, b.bounds))
        return false;
    if (a.clipped && !sameRect(a.clip, b.clip)) return false;
    if (a.hasSrc && !sameRect(a.src, b.src)) return false;
    if (a.dst.x != b.dst.x || a.dst.y != b.dst.y || a.dst.w != b.dst.w || a.dst.h != b.dst.h)
        return false;
    if (a.kind != Kind::Geometry) return true;
    return a.vertices == b.vertices && a.indices == b.indices &&
           std::memcmp(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex,
                       a.vertices * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                       a.indices * sizeof(int)) == 0;
}

bool DrawOps::changedArea(const DrawOps& before, SDL_Rect& area) const {
    area = {0, 0, 0, 0};
    if (screen_.x != before.screen_.x || screen_.y != before.screen_.y) return false;
    const std::vector<Op>& now = ops_;
    const std::vector<Op>& was = before.ops_;
    size_t head = 0, n = std::min(now.size(), was.size());
    while (head < n && same(now[head], before, was[head]))
        ++head;
    size_t tail = 0;
    while (tail < n - head && same(now[now.size() - 1 - tail], before, was[was.size() - 1 - tail]))
        ++tail;
    for (size_t i = head; i < now.size() - tail; ++i) {
        if (now[i].target) return false;
        area = join(area, now[i].bounds);
    }
    for (size_t i = head; i < was.size() - tail; ++i) {
        if (was[i].target) return false;
        area = join(area, was[i].bounds);
    }
    // A stretched copy is redrawn whole or not at all.
    for (bool grew = !empty(area); grew;) {
        grew = false;
        for (const Op& op : now) {
            if (op.target || !op.stretched || empty(meet(op.bounds, area))) continue;
            SDL_Rect wider = join(area, op.bounds);
            if (!sameRect(wider, area)) {
                area = wider;
                grew = true;
            }
        }
    }
    return true;
}

SDL_Rect seenPart(const SDL_Rect& whole, SDL_Point target) {
    int x0 = std::max(whole.x, 0), y0 = std::max(whole.y, 0);
    int x1 = std::min(whole.x + whole.w, target.x), y1 = std::min(whole.y + whole.h, target.y);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0 - whole.x, y0 - whole.y, x1 - x0, y1 - y0};
}

void copyPart(DrawOps& r, SDL_Texture* tex, const SDL_Rect& whole, const SDL_Rect& seen,
              const SDL_Rect& part, SDL_BlendMode blend, SDL_Color tint, bool opaque) {
    auto f = [](int v) { return static_cast<float>(v); };
    if (part.x == 0 && part.y == 0 && part.w == whole.w && part.h == whole.h) {
        r.copy(tex, nullptr, {f(whole.x), f(whole.y), f(whole.w), f(whole.h)}, blend, tint, false,
               opaque);
        return;
    }
    SDL_Rect src{seen.x - part.x, seen.y - part.y, seen.w, seen.h};
    r.copy(tex, &src, {f(whole.x + seen.x), f(whole.y + seen.y), f(seen.w), f(seen.h)}, blend, tint,
           false, opaque);
}

} // namespace eng::sdl
