/*
 * Records a frame's drawing as a list of operations, then plays it through SDL, either in full or
 * only inside chosen areas. begin resets the list, setTarget and setClip set state that each later
 * operation copies, and the drawing methods append operations with the pixel bounds they may
 * touch. changedAreas compares two recorded frames and yields the rectangles for the area replay.
 * Where the screen surface matches the renderer's output 1:1, some operations are written straight
 * into it instead of going through SDL.
 */
#include "engine/sdl/draw_ops.h"
#include "engine/sdl/soft_copy.h"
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
    // Rectangles that do not overlap give a size clamped to zero, which empty() recognises.
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
    // An empty rectangle still has a position, which would stretch the result if it were not left
    // out.
    if (empty(a)) return b;
    if (empty(b)) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every pixel a shape between these corners may touch, with one to spare for filtering.
SDL_Rect around(float x0, float y0, float x1, float y1) {
    // Corners may come in either order, as with a negative size. From 10.2 to 19.5 the range
    // becomes 9 to 21, a width of 12.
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

uint64_t textureIdentity(SDL_Texture* tex) {
    if (!tex) return 0;
    static uint64_t last = 0;
    auto id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(tex));
    // The number lives in the texture's user data, so a new texture at a freed one's address still
    // gets a different identity. Zero means no texture or none numbered yet. Other code must leave
    // that slot alone, since whatever it held would be taken for an identity.
    if (id == 0) {
        id = static_cast<uintptr_t>(++last);
        SDL_SetTextureUserData(tex, reinterpret_cast<void*>(id));
    }
    return id;
}

// Call this before recording each frame: it drops the old operations and puts the target, its size
// and the clip back to the bare screen.
void DrawOps::begin(SDL_Point screen) {
    ops_.clear();
    vertices_.clear();
    indices_.clear();
    screen_ = screen;
    target_ = nullptr;
    targetId_ = 0;
    targetSize_ = screen;
    clipped_ = false;
}

// Changing the target drops the clip, so set the clip afterwards. `size` counts only for a
// texture; a null target goes back to the screen's size.
void DrawOps::setTarget(SDL_Texture* target, SDL_Point size) {
    target_ = target;
    targetId_ = textureIdentity(target);
    targetSize_ = target ? size : screen_;
    clipped_ = false;
}

void DrawOps::setClip(const SDL_Rect* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

// Each operation carries its own target and clip, so a replay can skip earlier operations without
// losing state that later ones need.
DrawOps::Op& DrawOps::add(Kind kind, SDL_BlendMode blend) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    op.blend = blend;
    op.target = target_;
    op.targetId = targetId_;
    op.clipped = clipped_;
    if (clipped_) op.clip = clip_;
    return op;
}

namespace {
SDL_Rect within(SDL_Rect bounds, const DrawOps::Op& op, SDL_Point target) {
    // Bounds end up inside both target and clip. When nothing is left they are empty, and the
    // operation neither adds a changed area nor is drawn in an area replay.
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
    // Just the pointer is kept, so the texture must outlive the replay; the identity beside it
    // serves the comparison of frames.
    op.texture = tex;
    op.textureId = textureIdentity(tex);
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
    // With nothing to draw no operation is recorded, and the bounds below need at least one vertex
    // to start from.
    if (nv <= 0 || ni <= 0) return;
    Op& op = add(Kind::Geometry, blend);
    op.texture = tex;
    op.textureId = textureIdentity(tex);
    op.pixels = tex ? pixels : nullptr;
    // Offsets are stored rather than pointers, because the shared arrays may move as later shapes
    // are appended.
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
    // SDL reports output size, viewport and scale for the current target, so the screen has to be
    // selected before asking.
    SDL_SetRenderTarget(r, nullptr);
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w != screen->w || h != screen->h)
        return nullptr;
    SDL_RenderGetViewport(r, &view);
    SDL_RenderGetScale(r, &sx, &sy);
    bool plain = view.x == 0 && view.y == 0 && view.w == w && view.h == h && sx == 1 && sy == 1;
    return plain ? screen : nullptr;
}
} // namespace

// The caller has already set the target and clip on the renderer; `clip` is passed again for the
// routines that write into `direct` themselves. When such a routine returns false, the operation
// goes through SDL instead. direct_ counts those that did not need SDL.
void DrawOps::play(SDL_Renderer* r, const Op& op, const SDL_Rect* clip, SDL_Surface* direct) const {
    switch (op.kind) {
    case Kind::Clear:
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderClear(r);
        break;
    case Kind::Copy:
        // `direct` is the screen's surface, so operations on a texture target stay with SDL, as do
        // stretched and untinted copies.
        if (direct && !op.target && op.blend == SDL_BLENDMODE_BLEND && !op.stretched &&
            !(op.color.r == 255 && op.color.g == 255 && op.color.b == 255 && op.color.a == 255)) {
            SDL_RenderFlush(r); // what SDL has queued lands first
            if (drawTintedCopy(direct, clip, op.texture, op.hasSrc ? &op.src : nullptr, op.dst,
                               op.color)) {
                ++direct_;
                break;
            }
        }
        // Blend mode and tint are state of the texture, left over from its last use, so they are
        // set before every copy.
        SDL_SetTextureBlendMode(op.texture, op.blend);
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        SDL_RenderCopyF(r, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst);
        break;
    case Kind::Fill:
        if (direct && !op.target && op.blend == SDL_BLENDMODE_BLEND && op.color.a < 255) {
            // Without the flush, earlier draws still in SDL's queue would land on top of this
            // fill.
            SDL_RenderFlush(r);
            if (drawBlendedFill(direct, clip, op.dst, op.color)) {
                ++direct_;
                break;
            }
        }
        // An opaque colour blends to itself: set plainly, the same pixels come quicker.
        SDL_SetRenderDrawBlendMode(r, op.blend == SDL_BLENDMODE_BLEND && op.color.a == 255
                                          ? SDL_BLENDMODE_NONE
                                          : op.blend);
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
            // The colours of a shape come from its vertices, so a tint left by an earlier copy is
            // put back to neutral.
            SDL_SetTextureColorMod(op.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(op.texture, 255);
        }
        SDL_RenderGeometry(r, op.texture, vertices_.data() + op.firstVertex,
                           static_cast<int>(op.vertices), indices_.data() + op.firstIndex,
                           static_cast<int>(op.indices));
        break;
    }
}

// Tells whether an operation hides everything drawn on the screen before it. Only a fill or a copy
// can qualify. Doubtful cases answer false: that costs some extra drawing, while a wrong true
// would leave out pixels that show.
bool DrawOps::paintsOver(const Op& op) const {
    if (op.target || op.clipped) return false;
    const SDL_FRect& d = op.dst;
    auto whole = [](float v) { return v == std::floor(v); };
    // Edges must fall on whole pixels and reach past or onto every side of the screen: {0, 0,
    // 1280, 720} covers a 1280 × 720 screen, but the same rectangle starting at x 0.5 does not.
    if (!whole(d.x) || !whole(d.y) || !whole(d.w) || !whole(d.h) || d.x > 0 || d.y > 0 ||
        d.x + d.w < static_cast<float>(screen_.x) || d.y + d.h < static_cast<float>(screen_.y))
        return false;
    // One opaque colour over all of it: SDL's blend leaves nothing of what was under (the
    // colour times 255 over 255, the rest times 0).
    if (op.kind == Kind::Fill)
        return op.blend == SDL_BLENDMODE_NONE ||
               (op.blend == SDL_BLENDMODE_BLEND && op.color.a == 255);
    // Every pixel of the screen copied, pixel for pixel, over whatever was there: without
    // blending, or an opaque picture untinted (SDL's blend copies an opaque pixel as it is).
    bool untinted =
        op.color.r == 255 && op.color.g == 255 && op.color.b == 255 && op.color.a == 255;
    if (op.kind != Kind::Copy || op.stretched ||
        !(op.blend == SDL_BLENDMODE_NONE ||
          (op.blend == SDL_BLENDMODE_BLEND && op.opaque && untinted)))
        return false;
    int w = 0, h = 0;
    if (op.hasSrc) {
        w = op.src.w;
        h = op.src.h;
    } else if (SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h) != 0) {
        return false;
    }
    // Source and destination must match in size: a 640 × 360 picture drawn over 1280 × 720 is
    // refused even when opaque.
    return static_cast<float>(w) == d.w && static_cast<float>(h) == d.h;
}

// Searches from the end, so the last covering operation is found. A result of 0 means either that
// the first operation covers or that none does; both ways nothing is skipped.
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
        // Hidden screen operations are skipped, but drawing on textures still runs, because later
        // copies may show those textures.
        if (!op.target && i < seen) continue;
        if (op.target != target) {
            target = op.target;
            SDL_SetRenderTarget(r, target);
        }
        const SDL_Rect* clip = op.clipped ? &op.clip : nullptr;
        // This follows the target switch because SDL changes the clip along with the target.
        SDL_RenderSetClipRect(r, clip);
        play(r, op, clip, direct);
    }
    if (target) SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
}

// Draws only the screen's operations, so the textures must already hold their content and the
// screen its previous pixels. changedAreas supports this by returning false when drawing on a
// texture target has changed.
void DrawOps::replay(SDL_Renderer* r, const std::vector<SDL_Rect>& areas,
                     SDL_Surface* screen) const {
    SDL_Surface* direct = directTarget(r, screen);
    direct_ = 0;
    SDL_SetRenderTarget(r, nullptr);
    size_t seen = firstSeen();
    for (const SDL_Rect& area : areas)
        replayArea(r, area, seen, direct);
    SDL_RenderSetClipRect(r, nullptr);
}

void DrawOps::replayArea(SDL_Renderer* r, const SDL_Rect& area, size_t seen,
                         SDL_Surface* direct) const {
    for (size_t i = seen; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        if (op.target) continue;
        SDL_Rect part = meet(op.bounds, area);
        if (empty(part)) continue;
        // An operation that is only partly inside the area is played whole, and the clip keeps its
        // pixels outside the area untouched.
        SDL_Rect clip = op.clipped ? meet(op.clip, area) : area;
        SDL_RenderSetClipRect(r, &clip);
        // SDL_RenderClear ignores the clip and would wipe the whole screen, so here a clear
        // becomes an unblended fill of the area.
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
}

// `a` belongs to this list and `b` to `other`, since a shape's offsets point into its own list's
// arrays. Textures are compared by identity, not by address.
bool DrawOps::same(const Op& a, const DrawOps& other, const Op& b) const {
    if (a.kind != b.kind || a.blend != b.blend || a.stretched != b.stretched ||
        a.clipped != b.clipped || a.targetId != b.targetId || a.textureId != b.textureId ||
        a.hasSrc != b.hasSrc || !sameColor(a.color, b.color) || !sameRect(a.bounds, b.bounds))
        return false;
    if (a.clipped && !sameRect(a.clip, b.clip)) return false;
    if (a.hasSrc && !sameRect(a.src, b.src)) return false;
    if (a.dst.x != b.dst.x || a.dst.y != b.dst.y || a.dst.w != b.dst.w || a.dst.h != b.dst.h)
        return false;
    if (a.kind != Kind::Geometry) return true;
    // Equal counts come first, so that memcmp reads ranges of the same length. Offsets are not
    // compared, as the same shape may sit elsewhere in the other frame's arrays. A difference in
    // bytes alone, such as -0 against 0, merely causes a redraw.
    return a.vertices == b.vertices && a.indices == b.indices &&
           std::memcmp(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex,
                       a.vertices * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                       a.indices * sizeof(int)) == 0;
}

namespace {
long areaOf(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return !empty(meet(a, b));
}

// Joins areas that overlap, and areas whose join costs little more than the two apart (each
// area has its own pass over the operations and its own clipped draws), until none is left to
// join. Beyond `most` areas the pair that grows least is joined.
void joinAreas(std::vector<SDL_Rect>& areas) {
    constexpr long kSpare = 64 * 64;
    constexpr size_t kMost = 12;
    for (bool joined = true; joined && areas.size() > 1;) {
        joined = false;
        size_t bi = 0, bj = 0;
        long least = -1;
        for (size_t i = 0; i < areas.size() && !joined; ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                SDL_Rect both = join(areas[i], areas[j]);
                // Counts the pixels the join covers beyond the two areas: two of 100 × 100 with a
                // gap of 20 between them join to 220 × 100, which grows by 2000 and is within
                // kSpare. For overlapping areas it can be negative.
                long grows = areaOf(both) - areaOf(areas[i]) - areaOf(areas[j]);
                if (overlap(areas[i], areas[j]) || grows <= kSpare) {
                    areas[i] = both;
                    areas.erase(areas.begin() + static_cast<long>(j));
                    // Erasing shifts the later areas, so the scan starts over. Each round that
                    // joins removes one area, which is why the loop ends.
                    joined = true;
                    break;
                }
                // Growth that gets this far is above kSpare, so -1 can mark that no pair has been
                // measured yet.
                if (least < 0 || grows < least) {
                    least = grows;
                    bi = i;
                    bj = j;
                }
            }
        }
        // Reached without a join only after a full scan, so bi and bj name the cheapest of all
        // pairs.
        if (!joined && areas.size() > kMost) {
            areas[bi] = join(areas[bi], areas[bj]);
            areas.erase(areas.begin() + static_cast<long>(bj));
            joined = true;
        }
    }
}
} // namespace

// False means the areas cannot describe the change: the screen size differs or drawing on a
// texture differs. The frame then needs a full replay, and `areas` may be partly filled. True with
// no areas means nothing visible changed.
bool DrawOps::changedAreas(const DrawOps& before, std::vector<SDL_Rect>& areas) const {
    areas.clear();
    if (screen_.x != before.screen_.x || screen_.y != before.screen_.y) return false;
    // What shows of a frame: its drawing on the offscreen targets, and on the screen what the
    // last operation painting all of it over leaves to see.
    auto shown = [](const DrawOps& d) {
        std::vector<const Op*> ops;
        ops.reserve(d.ops_.size());
        size_t seen = d.firstSeen();
        for (size_t i = 0; i < d.ops_.size(); ++i)
            if (i >= seen || d.ops_[i].target) ops.push_back(&d.ops_[i]);
        return ops;
    };
    const std::vector<const Op*> now = shown(*this), was = shown(before);
    // Pairs the operations the two frames share, in order: each pixel outside what the rest
    // touch is drawn by the same operations in the same order in both, so it is the same.
    // An operation that has no partner within a few places on either side is a change.
    constexpr size_t kLook = 16;
    bool plain = true;
    auto changed = [&](const Op* op) {
        // A texture may be copied to any place on the screen, so a change in its own drawing
        // cannot be bounded by the operation's rectangle.
        if (op->target) plain = false;
        if (!empty(op->bounds)) areas.push_back(op->bounds);
    };
    auto pair = [&](const Op* a, const Op* b) { return same(*a, before, *b); };
    size_t i = 0, j = 0;
    while (plain && i < now.size() && j < was.size()) {
        if (pair(now[i], was[j])) {
            ++i;
            ++j;
            continue;
        }
        // Looks for the nearest place where the lists agree again. With A B C before and A X B C
        // now, X meets B; at k = 1 the B after X matches, so only X is marked and pairing goes on
        // from B.
        size_t k = 1;
        for (; k <= kLook; ++k) {
            // At equal distance, operations dropped from the old frame are tried before ones added
            // in the new.
            if (j + k < was.size() && pair(now[i], was[j + k])) {
                for (size_t d = 0; d < k; ++d)
                    changed(was[j + d]);
                j += k;
                break;
            }
            if (i + k < now.size() && pair(now[i + k], was[j])) {
                for (size_t d = 0; d < k; ++d)
                    changed(now[i + d]);
                i += k;
                break;
            }
        }
        // The search ran out without a match, so both operations count as changed and both lists
        // move on by one.
        if (k > kLook) {
            changed(now[i++]);
            changed(was[j++]);
        }
    }
    // Operations left over on either side have no partner, so where they draw now and where they
    // drew before both need redrawing.
    for (; i < now.size(); ++i)
        changed(now[i]);
    for (; j < was.size(); ++j)
        changed(was[j]);
    if (!plain) return false;
    // A stretched copy is redrawn whole, within one area, or not at all.
    for (bool grew = true; grew && !areas.empty();) {
        // A widened area may now meet another area or another stretched copy, so joining and
        // widening repeat until nothing grows. Bounds are cut to the screen, which limits the
        // growth.
        joinAreas(areas);
        grew = false;
        for (const Op* op : now) {
            if (op->target || !op->stretched) continue;
            for (SDL_Rect& area : areas) {
                if (!overlap(op->bounds, area)) continue;
                SDL_Rect wider = join(area, op->bounds);
                if (!sameRect(wider, area)) {
                    area = wider;
                    grew = true;
                }
                // The first area met takes in the whole copy. Another area touching the same copy
                // then overlaps this one, and the next round joins them.
                break;
            }
        }
    }
    return true;
}

// The result is relative to the corner of `whole`, not to the target: {-20, 10, 100, 50} on an 80
// × 40 target gives {20, 0, 80, 30}.
SDL_Rect seenPart(const SDL_Rect& whole, SDL_Point target) {
    int x0 = std::max(whole.x, 0), y0 = std::max(whole.y, 0);
    int x1 = std::min(whole.x + whole.w, target.x), y1 = std::min(whole.y + whole.h, target.y);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0 - whole.x, y0 - whole.y, x1 - x0, y1 - y0};
}

// `part` is the piece of `whole` that the texture holds and `seen` the piece to draw, both
// measured from the corner of `whole`. `seen` must lie inside `part`, or the source would reach
// outside the texture.
void copyPart(DrawOps& r, SDL_Texture* tex, const SDL_Rect& whole, const SDL_Rect& seen,
              const SDL_Rect& part, SDL_BlendMode blend, SDL_Color tint, bool opaque) {
    auto f = [](int v) { return static_cast<float>(v); };
    // A texture holding all of `whole` is copied entire, leaving the target's edges to cut it.
    if (part.x == 0 && part.y == 0 && part.w == whole.w && part.h == whole.h) {
        r.copy(tex, nullptr, {f(whole.x), f(whole.y), f(whole.w), f(whole.h)}, blend, tint, false,
               opaque);
        return;
    }
    // Moves `seen` into the texture's own coordinates: with part.x 16 and seen.x 20, reading
    // starts at column 4.
    SDL_Rect src{seen.x - part.x, seen.y - part.y, seen.w, seen.h};
    r.copy(tex, &src, {f(whole.x + seen.x), f(whole.y + seen.y), f(seen.w), f(seen.h)}, blend, tint,
           false, opaque);
}

} // namespace eng::sdl
