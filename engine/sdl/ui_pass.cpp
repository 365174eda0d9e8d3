#include "engine/sdl/ui_pass.h"
#include "engine/anim/letter_animator.h"
#include "engine/base/object.h"
#include "engine/sdl/draw_ops.h"
#include "engine/sdl/textures.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::sdl {

namespace {
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color sdlColor(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// From an element's own space (canvas units, y up) to screen pixels.
struct Mapper {
    const Object& o;
    const UiSystem& ui;
    SDL_FPoint operator()(Vec2 local) const {
        Vec2 s = ui.canvasToScreen(o.transformPoint({local.x, local.y, 0}).xy());
        return {s.x, s.y};
    }
};

// A quad of the element's space with texture coordinates (v from the top of the texture);
// `solid` (one white pixel) draws plain colour. Upright quads are plain copies and fills:
// SDL's software renderer filters and clips those best (a clipped, stretched copy of a single
// pixel would vanish there). A whole sprite (`own`, from `cache`) is copied at its drawn size.
void drawQuad(DrawOps& r, SDL_Texture* tex, bool solid, const Mapper& map, Rect area, Rect uv,
              SDL_Color c, TextureCache* cache = nullptr,
              const TextureCache::Texture* own = nullptr) {
    // A sprite's own texture is made only when it is drawn at its own size.
    auto native = [&] { return tex ? tex : cache->native(*own); };
    Vec2 lo = area.min(), hi = area.max();
    SDL_FPoint tl = map({lo.x, hi.y}), tr = map({hi.x, hi.y}), br = map({hi.x, lo.y}),
               bl = map({lo.x, lo.y});
    bool upright = std::abs(tl.y - tr.y) < 0.01f && std::abs(tl.x - bl.x) < 0.01f && tr.x > tl.x &&
                   bl.y > tl.y;
    if (upright && solid) {
        SDL_FRect dst{tl.x, tl.y, tr.x - tl.x, bl.y - tl.y};
        r.fill(dst, c, SDL_BLENDMODE_BLEND);
        return;
    }
    if (upright) {
        int tw = own ? own->w : 0, th = own ? own->h : 0;
        if (!own) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        auto lo = [](float f, int n) {
            return static_cast<int>(std::floor(f * static_cast<float>(n)));
        };
        auto hi = [](float f, int n) {
            return static_cast<int>(std::ceil(f * static_cast<float>(n)));
        };
        int x0 = lo(uv.x, tw), y0 = lo(uv.y, th);
        SDL_Rect src{x0, y0, std::max(1, hi(uv.x + uv.width, tw) - x0),
                     std::max(1, hi(uv.y + uv.height, th) - y0)};
        SDL_FRect dst{tl.x, tl.y, tr.x - tl.x, bl.y - tl.y};
        // The software renderer puts the copy on whole pixels, cut towards zero.
        SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h)};
        bool all = src.x == 0 && src.y == 0 && src.w == tw && src.h == th;
        // Clear, it changes nothing; white, tinted, it is its tint: a fill draws the same
        // pixels as its copy would, without a full-size copy to keep.
        if (own && c.a == 0) return;
        if (own && own->white && whole.w > 0 && whole.h > 0) {
            SDL_FRect pixels{static_cast<float>(whole.x), static_cast<float>(whole.y),
                             static_cast<float>(whole.w), static_cast<float>(whole.h)};
            r.fill(pixels, c, SDL_BLENDMODE_BLEND);
            return;
        }
        bool baked = false;
        SDL_Rect seen = seenPart(whole, r.screen()), part = seen;
        if (SDL_Texture* sized = own && all ? cache->atSize(*own, whole.w, whole.h, c, baked,
                                                            seen.w > 0 ? &part : nullptr)
                                            : nullptr) {
            copyPart(r, sized, whole, seen, part, SDL_BLENDMODE_BLEND,
                     baked ? SDL_Color{255, 255, 255, 255} : c, own->opaque && c.a == 255);
            return;
        }
        bool stretched = src.w != static_cast<int>(dst.w) || src.h != static_cast<int>(dst.h);
        if (SDL_Texture* t = native()) r.copy(t, &src, dst, SDL_BLENDMODE_BLEND, c, stretched);
        return;
    }
    const SDL_Surface* pixels = tex || !own ? nullptr : cache->lastingPixels(*own);
    tex = native();
    if (!tex) return;
    SDL_Vertex v[4] = {{tl, c, {uv.x, uv.y}},
                       {tr, c, {uv.x + uv.width, uv.y}},
                       {br, c, {uv.x + uv.width, uv.y + uv.height}},
                       {bl, c, {uv.x, uv.y + uv.height}}};
    const int index[6] = {0, 1, 2, 0, 2, 3};
    r.geometry(tex, v, 4, index, 6, SDL_BLENDMODE_BLEND, pixels);
}

// Where a ray from the rectangle's centre at `degrees` leaves it.
Vec2 edgePoint(Rect box, float degrees) {
    Vec2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    Vec2 half = box.size() / 2;
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return box.center() + d * std::min(tx, ty);
}

// A radial fill: a fan from the centre over the wedge, through the corners it passes.
void drawWedge(DrawOps& r, SDL_Texture* tex, const SDL_Surface* pixels, const Mapper& map, Rect box,
               float start, float sweep, SDL_Color c) {
    if (std::abs(sweep) < 1e-3f || box.width <= 0 || box.height <= 0) return;
    std::vector<float> angles{start};
    float corner[4] = {std::atan2(box.height, box.width) * kRad2Deg, 0, 0, 0};
    corner[1] = 180 - corner[0];
    corner[2] = 180 + corner[0];
    corner[3] = 360 - corner[0];
    float dir = sweep > 0 ? 1.0f : -1.0f;
    for (float step = 10; step < std::abs(sweep); step += 10)
        angles.push_back(start + dir * step);
    for (float k : corner)
        for (float turn : {-360.0f, 0.0f, 360.0f, 720.0f}) {
            float a = k + turn;
            if ((a - start) * dir > 0 && (a - start) * dir < std::abs(sweep)) angles.push_back(a);
        }
    angles.push_back(start + sweep);
    std::sort(angles.begin(), angles.end(), [dir](float a, float b) { return a * dir < b * dir; });
    auto vertex = [&](Vec2 p) {
        float u = (p.x - box.x) / box.width, v = 1 - (p.y - box.y) / box.height;
        return SDL_Vertex{map(p), c, {u, v}};
    };
    std::vector<SDL_Vertex> verts{vertex(box.center())};
    for (float a : angles)
        verts.push_back(vertex(edgePoint(box, a)));
    std::vector<int> index;
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i)
        index.insert(index.end(), {0, i, i + 1});
    r.geometry(tex, verts.data(), static_cast<int>(verts.size()), index.data(),
               static_cast<int>(index.size()), SDL_BLENDMODE_BLEND, pixels);
}

void drawImage(DrawOps& r, TextureCache& textures, Image& img, const UiSystem& ui) {
    Color c = img.drawColor();
    if (c.a <= 0 || (img.filled && img.fillAmount <= 0)) return;
    const TextureCache::Texture* own = img.sprite ? textures.get(img.sprite.get()) : nullptr;
    if (img.sprite && !own) return;
    SDL_Texture* tex = img.sprite ? nullptr : textures.white();
    if (!img.sprite && !tex) return;
    Mapper map{img.object(), ui};
    if (img.filled && img.fillMethod == Image::FillMethod::Radial360) {
        if (own) tex = textures.native(*own);
        if (!tex) return;
        drawWedge(r, tex, own ? textures.lastingPixels(*own) : nullptr, map, img.drawRect(),
                  img.radialStartDegrees(), img.radialSweepDegrees(), sdlColor(c));
        return;
    }
    Image::Part part = img.visiblePart();
    // The model's sprite part counts from the lower left; textures from the top left.
    Rect uv{part.uv.x, 1 - part.uv.y - part.uv.height, part.uv.width, part.uv.height};
    drawQuad(r, tex, !img.sprite, map, part.area, uv, sdlColor(c), &textures, own);
}

// The letter animator revealing this label, while any letter is not fully shown.
const LetterAnimator* revealing(const Text& text) {
    for (const Object* o = &text.object(); o; o = o->parent()) {
        const auto* a = o->get<LetterAnimator>();
        if (!a) continue;
        // An animator drives the label on its own object, else the first one below it.
        const Text* own = o->get<Text>();
        if ((own ? own : o->getInChildren<Text>(true)) != &text) continue;
        if (!a->activeAndEnabled()) return nullptr;
        for (const LetterAnimator::Letter& l : a->letters())
            if (l.alpha < 1 || l.scale != 1) return a;
        return nullptr;
    }
    return nullptr;
}

// Bytes of the UTF-8 code point starting with `c`, counted the way the animator counts.
size_t codePointLength(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
}

struct TextDraw {
    DrawOps& r;
    TextCache& cache;
    Text& text;
    Mapper map;
    int px;     // rendered pixel size
    float unit; // canvas units per rendered pixel
    SDL_Color colour;

    // A run of text with its left end at x on the baseline, `width` wide, grown by `scale`
    // about its middle.
    void run(const std::string& s, float x, float baseline, float width, float scale, SDL_Color c) {
        const TextCache::Line& l =
            text.font->broken.empty() ? cache.line(text.font->file, px, s) : cache.boxes(px, s);
        if (!l.texture || l.w <= 0) return;
        float top = baseline + static_cast<float>(l.ascent) * unit;
        float height = static_cast<float>(l.h) * unit;
        Rect box{x, top - height, width, height};
        if (scale != 1) {
            Vec2 mid = box.center();
            box = {mid.x - box.width * scale / 2, mid.y - box.height * scale / 2, box.width * scale,
                   box.height * scale};
        }
        drawQuad(r, l.texture, false, map, box, {0, 0, 1, 1}, c);
    }

    void lines() {
        for (const TextLine& line : text.layout().lines)
            run(line.text, line.x, line.baseline, line.width, 1, colour);
    }

    // Letter by letter, each with its own alpha and scale. The lines are pieces of the
    // label's text in order (the spaces and newlines at breaks dropped), which is how a line's
    // letters find their entries.
    void letters(const LetterAnimator& anim) {
        const FontMetrics* m = text.metrics();
        if (!m) return;
        const auto& entries = anim.letters();
        const std::string& all = text.text;
        size_t pos = 0, index = 0;
        for (const TextLine& line : text.layout().lines) {
            size_t at = all.find(line.text, pos);
            if (at == std::string::npos) {
                run(line.text, line.x, line.baseline, line.width, 1, colour);
                continue;
            }
            index += countLetters(all.substr(pos, at - pos));
            for (size_t b = 0; b < line.text.size(); ++index) {
                size_t n = std::min(codePointLength(static_cast<unsigned char>(line.text[b])),
                                    line.text.size() - b);
                LetterAnimator::Letter l =
                    index < entries.size() ? entries[index] : LetterAnimator::Letter{};
                if (l.alpha > 0) {
                    std::string letter = line.text.substr(b, n);
                    SDL_Color c = colour;
                    c.a = static_cast<Uint8>(std::lround(c.a * std::clamp(l.alpha, 0.0f, 1.0f)));
                    run(letter, line.x + m->width(std::string_view(line.text).substr(0, b)),
                        line.baseline, m->width(letter), l.scale, c);
                }
                b += n;
            }
            pos = at + line.text.size();
        }
    }
};

void drawText(DrawOps& r, TextCache& cache, Text& text, const UiSystem& ui) {
    Color c = text.drawColor();
    if (c.a <= 0 || !text.font || text.fontSize <= 0) return;
    // Rendered at the size the canvas shows it, so glyphs stay sharp at any window size.
    int px = std::max(1, static_cast<int>(std::lround(text.fontSize * ui.scaleFactor())));
    TextDraw draw{r,          cache,
                  text,       Mapper{text.object(), ui},
                  px,         static_cast<float>(text.fontSize) / static_cast<float>(px),
                  sdlColor(c)};
    if (const LetterAnimator* anim = revealing(text))
        draw.letters(*anim);
    else
        draw.lines();
}

SDL_Rect screenClip(const UiSystem& ui, Rect clip) {
    Vec2 a = ui.canvasToScreen(clip.min()), b = ui.canvasToScreen(clip.max());
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
} // namespace

void UiPass::draw(World& world, DrawOps& ops) {
    UiSystem& ui = world.ui();
    ui.layout();
    for (const UiDrawItem& item : ui.drawList()) {
        if (item.clipped) {
            SDL_Rect clip = screenClip(ui, item.clip);
            if (clip.w == 0 || clip.h == 0) continue;
            ops.setClip(&clip);
        } else {
            ops.setClip(nullptr);
        }
        if (auto* img = dynamic_cast<Image*>(item.graphic))
            drawImage(ops, textures_, *img, ui);
        else if (auto* text = dynamic_cast<Text*>(item.graphic))
            drawText(ops, text_, *text, ui);
        if (text_.putOffWork()) textures_.expectAnotherPass();
    }
    ops.setClip(nullptr);
}

} // namespace eng::sdl
