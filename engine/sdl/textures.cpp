#include "engine/sdl/textures.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/sdl/workers.h"
#include <SDL_image.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace eng::sdl {

void TextureCache::letGo(Made m) {
    SDL_FreeSurface(m.decoded.pixels);
    for (MadeCopy& c : m.copies)
        SDL_FreeSurface(c.pixels);
}

TextureCache::~TextureCache() {
    for (auto& [_, a] : ahead_)
        letGo(a.made.get());
    for (auto& [_, c] : aheadCopies_)
        SDL_FreeSurface(c.pixels);
    for (auto& [_, s] : ready_)
        SDL_DestroyTexture(s.texture);
    for (auto& [_, t] : sized_)
        if (t.sdl) SDL_DestroyTexture(t.sdl);
    for (auto& [_, t] : textures_) {
        if (t.sdl) SDL_DestroyTexture(t.sdl);
        if (t.pixels) SDL_FreeSurface(t.pixels);
    }
    if (placeholder_.sdl) SDL_DestroyTexture(placeholder_.sdl);
    if (placeholder_.pixels) SDL_FreeSurface(placeholder_.pixels);
    if (band_) SDL_DestroyTexture(band_);
    if (white_) SDL_DestroyTexture(white_);
}

const TextureCache::Texture* TextureCache::get(const Sprite* sprite) {
    if (!sprite || sprite->file.empty()) return nullptr;
    return sprite->broken.empty() ? get(sprite->file) : placeholder(); // said when loaded
}

namespace {
constexpr Uint32 kUntinted = 0xffffffffu;

Uint32 packed(SDL_Color c) {
    return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
}

// Whether every pixel, masked, equals `value`.
bool every(const SDL_Surface* s, Uint32 mask, Uint32 value) {
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != value) return false;
    }
    return true;
}

// A file's pixels in the one format every texture and target has (blits between equal
// formats take SDL's fast paths in the software renderer). Safe on any thread.
using Decoded = TextureCache::Decoded;

Decoded decode(const std::string& file) {
    Decoded d;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        d.error = IMG_GetError();
        return d;
    }
    d.pixels = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!d.pixels) return d;
    SDL_SetSurfaceBlendMode(d.pixels, SDL_BLENDMODE_NONE);
    d.opaque = every(d.pixels, 0xff000000u, 0xff000000u);
    d.white = d.opaque && every(d.pixels, 0xffffffffu, 0xffffffffu);
    return d;
}

// What SDL's tinted copy does to each pixel, done once: to rows [from, to).
void tintRows(SDL_Surface* s, SDL_Color tint, int from, int to) {
    for (int y = from; y < to; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = (p >> 24) * tint.a / 255, r = (p >> 16 & 0xff) * tint.r / 255,
                   g = (p >> 8 & 0xff) * tint.g / 255, b = (p & 0xff) * tint.b / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

void tintPixels(SDL_Surface* s, SDL_Color tint) {
    tintRows(s, tint, 0, s->h);
}

Uint32* rowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

#if defined(__SSE2__)
const Uint32* rowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

// Whether SDL's linear stretch is its SSE2 one, whose arithmetic stretchedRows repeats.
bool stretchIsSse2() {
    return SDL_HasSSE2();
}

// How SDL's linear stretch of n pixels to m walks the source, in 16.16 fixed point: where the
// first pixel samples, the step, and how many pixels at each end are held at the edge.
struct Steps {
    int start = 0, step = 0, low = 0, high = 0;
    Steps(int n, int m) {
        step = static_cast<int>((static_cast<Uint32>(n) << 16) / static_cast<Uint32>(m));
        start = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
        int fp = start;
        for (int i = 0; i < m; ++i, fp += step) {
            if (fp < 0)
                ++low;
            else if (static_cast<int>(static_cast<Uint32>(fp) >> 16) > n - 2)
                ++high;
        }
    }
};

// Rows [from, to) of `part` of SDL_SoftStretchLinear(src) at w × h, into the same rows of
// `out`, computed alone: the same sums as its SSE2 path (weights of 7 bits, the two directions
// rounded once at the end), so bands made apart join into the very same copy. Each row is
// first blended down into 16 bits a channel, then across, two pixels at a time.
void stretchedRows(const SDL_Surface* src, int w, int h, const SDL_Rect& part, int from, int to,
                   SDL_Surface* out) {
    Steps across(src->w, w), down(src->h, h);
    // Each pixel's source column, and its weights (128 - g, g) as two 16-bit lanes.
    std::vector<int> col(static_cast<size_t>(part.w));
    std::vector<Uint32> weight(col.size());
    for (int i = 0; i < part.w; ++i) {
        int x = part.x + i, c = 0;
        Uint32 g = 0;
        if (x >= w - across.high) {
            c = src->w - 2;
            g = 128;
        } else if (x >= across.low) {
            int f = across.start + x * across.step;
            c = static_cast<int>(static_cast<Uint32>(f) >> 16);
            g = static_cast<Uint32>(f >> 9) & 127;
        }
        col[static_cast<size_t>(i)] = c;
        weight[static_cast<size_t>(i)] = g << 16 | (128 - g);
    }
    int first = *std::min_element(col.begin(), col.end());
    int last = *std::max_element(col.begin(), col.end()) + 1;
    std::vector<Uint16> blended(4 * static_cast<size_t>(last - first + 1));
    const __m128i zero = _mm_setzero_si128();
    for (int y = part.y + from; y < part.y + to; ++y) {
        int fp = down.start + y * down.step;
        bool edge = y < down.low || y > h - 1 - down.high;
        int row = edge ? (y < down.low ? 0 : src->h - 1)
                       : static_cast<int>(static_cast<Uint32>(fp) >> 16);
        int f0 = edge ? 0 : (fp >> 9) & 127;
        const __m128i w0 = _mm_set1_epi16(static_cast<short>(128 - f0));
        const __m128i w1 = _mm_set1_epi16(static_cast<short>(f0));
        const Uint32* r0 = rowOf(src, row);
        const Uint32* r1 = edge ? r0 : rowOf(src, row + 1);
        for (int c = first; c <= last; c += 2) {
            bool pair = c + 1 <= last;
            __m128i a = pair ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + c))
                             : _mm_cvtsi32_si128(static_cast<int>(r0[c]));
            __m128i b = pair ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + c))
                             : _mm_cvtsi32_si128(static_cast<int>(r1[c]));
            __m128i v = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w0),
                                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1));
            Uint16* to16 = blended.data() + 4 * static_cast<size_t>(c - first);
            if (pair)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to16), v);
            else
                _mm_storel_epi64(reinterpret_cast<__m128i*>(to16), v);
        }
        auto across1 = [&](int i) {
            const Uint16* at = blended.data() + 4 * static_cast<size_t>(col[i] - first);
            __m128i lr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            __m128i pairs = _mm_unpacklo_epi16(lr, _mm_srli_si128(lr, 8));
            __m128i g = _mm_set1_epi32(static_cast<int>(weight[i]));
            return _mm_srli_epi32(_mm_madd_epi16(pairs, g), 14);
        };
        Uint32* o = rowOf(out, y - part.y);
        int i = 0;
        for (; i + 1 < part.w; i += 2) {
            __m128i two = _mm_packs_epi32(across1(i), across1(i + 1));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o + i), _mm_packus_epi16(two, zero));
        }
        if (i < part.w) {
            __m128i one = _mm_packs_epi32(across1(i), zero);
            o[i] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(one, zero)));
        }
    }
}
#endif

} // namespace

namespace {
// The part of a w × h copy that is kept: all of it when `part` is empty.
SDL_Rect keptOf(int w, int h, const SDL_Rect& part) {
    return part.w <= 0 || part.h <= 0 ? SDL_Rect{0, 0, w, h} : part;
}
} // namespace

std::vector<std::function<bool()>> scaleJobs(SDL_Surface* src, int w, int h, SDL_Color tint,
                                             const SDL_Rect& part, SDL_Surface* s, int bands) {
    std::vector<std::function<bool()>> jobs;
    if (!src || !s) {
        jobs.emplace_back([] { return false; });
        return jobs;
    }
    SDL_Rect keep = keptOf(w, h, part);
    bool tinted = packed(tint) != kUntinted;
    bool same = w == src->w && h == src->h;
    bool split = same;
#if defined(__SSE2__)
    split = split || (stretchIsSse2() && src->w >= 2 && src->h >= 2 && w >= 2 && h >= 2);
#endif
    if (!split) {
        jobs.emplace_back([=] {
            if (part.w <= 0 || part.h <= 0) {
                if (SDL_SoftStretchLinear(src, nullptr, s, nullptr) != 0) return false;
            } else {
                SDL_Surface* all =
                    SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
                bool done = all && SDL_SoftStretchLinear(src, nullptr, all, nullptr) == 0;
                for (int y = 0; done && y < keep.h; ++y)
                    std::memcpy(rowOf(s, y), rowOf(all, keep.y + y) + keep.x,
                                static_cast<size_t>(keep.w) * 4);
                SDL_FreeSurface(all);
                if (!done) return false;
            }
            if (tinted) tintRows(s, tint, 0, keep.h);
            return true;
        });
        return jobs;
    }
    bands = std::clamp(bands, 1, std::max(keep.h, 1));
    for (int b = 0; b < bands; ++b) {
        int from = keep.h * b / bands, to = keep.h * (b + 1) / bands;
        jobs.emplace_back([=] {
            if (same) {
                for (int y = from; y < to; ++y)
                    std::memcpy(rowOf(s, y), rowOf(src, keep.y + y) + keep.x,
                                static_cast<size_t>(keep.w) * 4);
            } else {
#if defined(__SSE2__)
                stretchedRows(src, w, h, keep, from, to, s);
#endif
            }
            if (tinted) tintRows(s, tint, from, to);
            return true;
        });
    }
    return jobs;
}

bool scaleInto(SDL_Surface* src, int w, int h, SDL_Color tint, const SDL_Rect& part,
               SDL_Surface* s) {
    bool done = true;
    for (auto& job : scaleJobs(src, w, h, tint, part, s, 1))
        done = job() && done;
    return done;
}

SDL_Surface* scaledCopy(SDL_Surface* src, int w, int h, SDL_Color tint, const SDL_Rect& part) {
    if (!src) return nullptr;
    SDL_Rect keep = keptOf(w, h, part);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, keep.w, keep.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && !scaleInto(src, w, h, tint, part, s)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

namespace {
std::string undecodable(const std::string& file, const std::string& why) {
    return file + ": cannot be decoded (" + why + "); it draws as a placeholder";
}
} // namespace

void TextureCache::keep(const std::string& file, Texture& t, SDL_Surface* pixels, bool opaque,
                        bool white) {
    t.file = file;
    t.opaque = opaque;
    t.white = white;
    t.pixels = pixels;
    t.w = pixels->w;
    t.h = pixels->h;
    t.lastRead = t.lastUsed = frame_;
}

const TextureCache::Texture* TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) {
        if (ahead_.count(file)) takeAhead(file); // its pixels read again, and its copies
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (broken_.count(file)) return placeholder();
    if (takeAhead(file)) return get(file);
    // A small file is read at once: it costs less than another pass over the frame, unless
    // the frame is to be recorded again anyway.
    constexpr std::uintmax_t kBigFile = 16 * 1024;
    std::error_code ec;
    if (putOff_ && (goingAgain() || (std::filesystem::file_size(file, ec) >= kBigFile && !ec))) {
        if (std::find(decode_.begin(), decode_.end(), file) == decode_.end())
            decode_.push_back(file);
        return &pending_;
    }
    Decoded d = decode(file);
    if (!d.pixels) {
        if (log_ && !d.error.empty()) log_->line(undecodable(file, d.error));
        broken_.insert(file);
        return placeholder();
    }
    Texture& t = textures_[file];
    keep(file, t, d.pixels, d.opaque, d.white);
    return &t;
}

SDL_Surface* TextureCache::pixelsOf(const Texture& t) {
    auto& own = const_cast<Texture&>(t); // every Texture handed out lives in this cache
    if (!own.pixels && !own.file.empty()) {
        own.pixels = decode(own.file).pixels;
        own.readAgain = true;
    }
    own.lastRead = frame_;
    return own.pixels;
}

SDL_Texture* TextureCache::standIn() {
    const Texture* p = placeholder();
    return p ? p->sdl : nullptr;
}

void TextureCache::noteReread(const Texture& t) {
    if (t.pixels || t.file.empty()) return;
    if (std::find(reread_.begin(), reread_.end(), &t) == reread_.end()) reread_.push_back(&t);
}

SDL_Texture* TextureCache::native(const Texture& t) {
    if (t.sdl) return t.sdl;
    if (&t == &pending_ || (putOff_ && !t.pixels)) {
        noteReread(t);
        return standIn();
    }
    SDL_Surface* px = pixelsOf(t);
    if (!px) return nullptr;
    if (inPlace()) {
        // Filled in place, its pixels can be read to draw it directly (a fade).
        Filling f = startFilling(px->w, px->h);
        if (f.pixels)
            for (int y = 0; y < px->h; ++y)
                std::memcpy(rowOf(f.pixels, y), rowOf(px, y), static_cast<size_t>(px->w) * 4);
        t.sdl = doneFilling(f, f.pixels != nullptr);
    } else if ((t.sdl = SDL_CreateTextureFromSurface(renderer_, px))) {
        SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
    }
    if (!t.sdl) return nullptr;
    SDL_SetTextureScaleMode(t.sdl, SDL_ScaleModeLinear);
    return t.sdl;
}

int TextureCache::bandsFor(const SDL_Rect& keep) const {
    // Below this a copy is quicker made than handed over.
    constexpr long kBandedPixels = 64L * 1024;
    bool big = static_cast<long>(keep.w) * keep.h >= kBandedPixels;
    return big && workers_ ? static_cast<int>(workers_->threads()) + 1 : 1;
}

bool TextureCache::scaleInBands(SDL_Surface* src, int w, int h, SDL_Color tint,
                                const SDL_Rect& part, SDL_Surface* out) {
    auto bands = scaleJobs(src, w, h, tint, part, out, bandsFor(keptOf(w, h, part)));
    std::vector<char> done(bands.size(), 0);
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i < bands.size(); ++i)
        jobs.emplace_back([&, i] { done[i] = bands[i](); });
    if (workers_) {
        workers_->run(jobs);
    } else {
        for (auto& job : jobs)
            job();
    }
    return std::all_of(done.begin(), done.end(), [](char d) { return d; });
}

SDL_Texture* TextureCache::sizedCopy(const Texture& t, int w, int h, SDL_Color tint,
                                     SDL_Rect& part) {
    SDL_Texture* out = nullptr;
    CopyKey key{&t, w, h, packed(tint)};
    if (auto it = ready_.find(key); it != ready_.end()) {
        out = it->second.texture; // prepared for this very frame's ask
        part = it->second.part;
        ready_.erase(it);
    } else if (auto a = aheadCopies_.find(key);
               a != aheadCopies_.end() && servesAhead(a->second.part, part)) {
        part = a->second.part;
        out = doneFilling({nullptr, a->second.pixels}, true);
        aheadCopies_.erase(a);
    } else {
        SDL_Rect keep = keptOf(w, h, part);
        Filling f = startFilling(keep.w, keep.h);
        out = doneFilling(f, scaleInBands(pixelsOf(t), w, h, tint, part, f.pixels));
    }
    if (!out) return nullptr;
    t.lastCopied = frame_;
    if (packed(tint) == kUntinted && !t.file.empty()) {
        // Remembered to be made ahead again, should its pixels be let go.
        constexpr size_t kSizes = 2;
        auto& sizes = drawnSizes_[t.file];
        std::erase_if(sizes, [&](const DrawnAt& d) { return d.size.x == w && d.size.y == h; });
        sizes.insert(sizes.begin(), DrawnAt{{w, h}, part});
        if (sizes.size() > kSizes) sizes.pop_back();
    }
    return out;
}

bool TextureCache::inPlace() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::Filling TextureCache::startFilling(int w, int h) {
    Filling f;
    if (inPlace()) {
        f.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, w, h);
        void* px = nullptr;
        int pitch = 0;
        if (f.texture && SDL_LockTexture(f.texture, nullptr, &px, &pitch) == 0)
            f.pixels =
                SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        if (f.pixels) return f;
        if (f.texture) SDL_DestroyTexture(f.texture);
        f.texture = nullptr;
    }
    f.pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    return f;
}

SDL_Texture* TextureCache::doneFilling(Filling f, bool filled) {
    SDL_Texture* out = f.texture;
    if (out) {
        SDL_UnlockTexture(out);
    } else if (filled && f.pixels) {
        out = SDL_CreateTextureFromSurface(renderer_, f.pixels);
    }
    SDL_FreeSurface(f.pixels); // in place, only the view of the texture's own pixels
    if (out && !filled) {
        SDL_DestroyTexture(out);
        out = nullptr;
    }
    if (!out) return nullptr;
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

bool TextureCache::ask(Sized& e) {
    if (e.lastFrame != frame_) {
        e.before = e.lastFrame;
        e.lastFrame = frame_;
    }
    if (e.pass != pass_) {
        e.pass = pass_;
        e.asked = false;
    }
    bool steady = e.before >= frame_ - 1 || e.asked;
    e.asked = true;
    return steady;
}

namespace {
// Copies this big are worth another pass over the frame, and keeping only their part seen.
constexpr long kBigCopy = 128L * 1024;
} // namespace

SDL_Texture* TextureCache::copyOf(const Texture& t, int w, int h, SDL_Color tint, SDL_Rect& part) {
    // Worth another pass over the frame: a picture to read again, or a big copy of one that
    // is not being resized frame after frame (a sprite growing takes a copy every frame).
    // Once the frame is to be recorded again, every copy waits for the workers.
    bool worth = !t.pixels || goingAgain() ||
                 (static_cast<long>(w) * h >= kBigCopy && t.lastCopied < frame_ - 1);
    CopyKey key{&t, w, h, packed(tint)};
    if (auto a = aheadCopies_.find(key);
        a != aheadCopies_.end() && !servesAhead(a->second.part, part)) {
        SDL_FreeSurface(a->second.pixels); // of a part no longer seen
        aheadCopies_.erase(a);
    }
    if (!putOff_ || !worth || ready_.count(key) || aheadCopies_.count(key))
        return sizedCopy(t, w, h, tint, part);
    noteReread(t);
    if (std::none_of(copy_.begin(), copy_.end(), [&](const Wanted& e) { return e.key == key; }))
        copy_.push_back({key, tint, part});
    return nullptr;
}

SDL_Rect TextureCache::partToKeep(Sized& e, int w, int h, const SDL_Rect* seen, int margin) {
    if (!seen || e.moved || seen->w <= 0 || seen->h <= 0) return {};
    int x0 = std::max(0, seen->x - margin), y0 = std::max(0, seen->y - margin);
    int x1 = std::min(w, seen->x + seen->w + margin), y1 = std::min(h, seen->y + seen->h + margin);
    SDL_Rect kept{x0, y0, x1 - x0, y1 - y0};
    // A tenth of a big copy unseen is worth leaving out.
    long all = static_cast<long>(w) * h, shown = static_cast<long>(kept.w) * kept.h;
    if (all < kBigCopy || shown * 10 > all * 9) return {};
    return kept;
}

namespace {
bool inside(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}
} // namespace

bool TextureCache::servesAhead(const SDL_Rect& held, const SDL_Rect& wanted) {
    if (held.w <= 0) return true; // whole
    return wanted.w > 0 && inside(wanted, held);
}

SDL_Texture* TextureCache::tintedFromCopy(const Texture& t, int w, int h, SDL_Color tint,
                                          SDL_Rect& part) {
    SDL_Texture* untinted = nullptr;
    SDL_Rect held{0, 0, w, h};
    if (w == t.w && h == t.h) {
        untinted = t.sdl;
    } else if (auto it = sized_.find({&t, w, h, kUntinted}); it != sized_.end()) {
        untinted = it->second.sdl;
        if (it->second.part.w > 0) held = it->second.part;
    }
    // A part kept of the untinted copy serves only if it holds the part wanted.
    bool covers = part.w <= 0 ? held.w == w && held.h == h : inside(part, held);
    if (!untinted || !covers) return copyOf(t, w, h, tint, part);
    Filling f = startFilling(held.w, held.h);
    if (!f.pixels || !readBack(untinted, f.pixels)) {
        doneFilling(f, false);
        return copyOf(t, w, h, tint, part);
    }
    part = held.w == w && held.h == h ? SDL_Rect{} : held;
    // The same pixels as a copy of the file's: those were stretched, then tinted.
    tintPixels(f.pixels, tint);
    t.lastCopied = frame_;
    return doneFilling(f, true);
}

bool TextureCache::readBack(SDL_Texture* texture, SDL_Surface* s) {
    // A texture filled in place is its pixels: they are read without drawing it anywhere.
    void* px = nullptr;
    int pitch = 0;
    int access = 0, tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, &access, &tw, &th);
    if (inPlace() && access == SDL_TEXTUREACCESS_STREAMING && tw == s->w && th == s->h &&
        SDL_LockTexture(texture, nullptr, &px, &pitch) == 0) {
        for (int y = 0; y < s->h; ++y)
            std::memcpy(rowOf(s, y), static_cast<const Uint8*>(px) + y * pitch,
                        static_cast<size_t>(s->w) * 4);
        SDL_UnlockTexture(texture);
        return true;
    }
    int w = s->w, h = s->h;
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    bool read = false;
    if (target) {
        // Every draw sets its own modes and target again.
        SDL_Texture* was = SDL_GetRenderTarget(renderer_);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        read = SDL_SetRenderTarget(renderer_, target) == 0 &&
               SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                    s->pitch) == 0;
        SDL_SetRenderTarget(renderer_, was);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_DestroyTexture(target);
    }
    return read;
}

SDL_Texture* TextureCache::atSize(const Texture& t, int w, int h, SDL_Color tint, bool& baked,
                                  SDL_Rect* part, int margin) {
    // Past this many pixels a kept copy costs more memory than it saves time.
    constexpr long kMaxPixels = 4096L * 4096L;
    baked = false;
    const SDL_Rect all{0, 0, w, h};
    SDL_Rect seen = part ? *part : all;
    if (part) *part = all;
    if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxPixels) return nullptr;
    if (&t == &pending_) return standIn();
    // A copy holding only a part that is now seen beyond it is made again, whole.
    auto held = [&](Sized& e) {
        if (e.sdl && e.part.w > 0 && !inside(seen, e.part)) {
            SDL_DestroyTexture(e.sdl);
            e.sdl = nullptr;
            e.moved = true;
        }
    };
    auto keeping = [&](Sized& e, SDL_Texture* tex) {
        if (part && tex == e.sdl && e.part.w > 0) *part = e.part;
        return tex;
    };
    if (Uint32 key = packed(tint); key != kUntinted) {
        Sized& e = sized_[{&t, w, h, key}];
        bool steady = ask(e);
        held(e);
        if (!e.sdl && steady) {
            e.part = partToKeep(e, w, h, part ? &seen : nullptr, margin);
            e.sdl =
                t.pixels ? copyOf(t, w, h, tint, e.part) : tintedFromCopy(t, w, h, tint, e.part);
            e.made = frame_;
        }
        // Made in this frame, it serves from the ask that made it on: a frame recorded again
        // draws the asks before that one tinted, as the first recording did.
        if (e.sdl && (steady || e.made < frame_)) {
            baked = true;
            return keeping(e, e.sdl);
        }
        if (steady && putOff_) return standIn();
    }
    if (w == t.w && h == t.h) return native(t);
    Sized& e = sized_[{&t, w, h, kUntinted}];
    ask(e);
    held(e);
    if (!e.sdl) {
        e.part = partToKeep(e, w, h, part ? &seen : nullptr, margin);
        e.sdl = copyOf(t, w, h, {255, 255, 255, 255}, e.part);
    }
    return e.sdl || !putOff_ ? keeping(e, e.sdl) : standIn();
}

void TextureCache::prepare(Workers& workers, Jobs more) {
    // One job a new file, and one a known picture: its pixels read again if they were let
    // go, then its copies. Each job writes only its own results.
    struct Picture {
        const Texture* t = nullptr;
        Decoded reread;
        std::vector<Wanted> copies;
        std::vector<Filling> made;
        std::vector<std::vector<char>> filled; // a copy's bands, each written
    };
    std::vector<Decoded> fresh(decode_.size());
    std::vector<Picture> known;
    auto pictureOf = [&](const Texture* t) -> Picture& {
        for (Picture& p : known)
            if (p.t == t) return p;
        return known.emplace_back(Picture{t, {}, {}, {}, {}});
    };
    for (const Texture* t : reread_)
        pictureOf(t);
    for (const Wanted& c : copy_) {
        Picture& p = pictureOf(std::get<0>(c.key));
        p.copies.push_back(c);
        // Made here: textures are made on this thread only.
        SDL_Rect keep = keptOf(std::get<1>(c.key), std::get<2>(c.key), c.part);
        p.made.push_back(startFilling(keep.w, keep.h));
    }
    // The longest first, so that no big picture starts last: a file's size stands for its
    // decoding, pixels for copying.
    Jobs costed = std::move(more);
    auto bytes = [](const std::string& file) {
        std::error_code ec;
        std::uintmax_t n = std::filesystem::file_size(file, ec);
        return ec ? 0 : n;
    };
    for (size_t i = 0; i < decode_.size(); ++i)
        costed.emplace_back(bytes(decode_[i]), [&, i] { fresh[i] = decode(decode_[i]); });
    auto area = [](const Wanted& c) {
        SDL_Rect keep = keptOf(std::get<1>(c.key), std::get<2>(c.key), c.part);
        return static_cast<std::uintmax_t>(keep.w) * keep.h;
    };
    for (Picture& p : known) {
        p.filled.resize(p.copies.size());
        if (p.t->pixels) {
            // Pixels at hand: each copy in bands of rows, so that a big one is made by all.
            for (size_t i = 0; i < p.copies.size(); ++i) {
                const Wanted& c = p.copies[i];
                auto bands =
                    scaleJobs(p.t->pixels, std::get<1>(c.key), std::get<2>(c.key), c.tint, c.part,
                              p.made[i].pixels,
                              bandsFor(keptOf(std::get<1>(c.key), std::get<2>(c.key), c.part)));
                p.filled[i].resize(bands.size());
                for (size_t b = 0; b < bands.size(); ++b)
                    costed.emplace_back(
                        area(c) / 4 / bands.size(),
                        [&p, i, b, band = std::move(bands[b])] { p.filled[i][b] = band(); });
            }
            continue;
        }
        std::uintmax_t cost = bytes(p.t->file);
        for (const Wanted& c : p.copies)
            cost += area(c) / 4;
        costed.emplace_back(cost, [&p] {
            SDL_Surface* src = (p.reread = decode(p.t->file)).pixels;
            for (size_t i = 0; i < p.copies.size(); ++i) {
                const Wanted& c = p.copies[i];
                p.filled[i] = {scaleInto(src, std::get<1>(c.key), std::get<2>(c.key), c.tint,
                                         c.part, p.made[i].pixels)};
            }
        });
    }
    std::stable_sort(costed.begin(), costed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::function<void()>> jobs;
    for (auto& [_, job] : costed)
        jobs.push_back(std::move(job));
    workers.run(jobs);

    for (size_t i = 0; i < decode_.size(); ++i) {
        Decoded& d = fresh[i];
        if (d.pixels) {
            keep(decode_[i], textures_[decode_[i]], d.pixels, d.opaque, d.white);
            continue;
        }
        if (log_ && !d.error.empty()) log_->line(undecodable(decode_[i], d.error));
        broken_.insert(decode_[i]);
    }
    for (Picture& p : known) {
        auto& t = const_cast<Texture&>(*p.t);
        if (p.reread.pixels) {
            t.pixels = p.reread.pixels;
            t.readAgain = true;
        }
        t.lastRead = frame_;
        for (size_t i = 0; i < p.copies.size(); ++i) {
            const auto& bands = p.filled[i];
            bool filled =
                !bands.empty() && std::all_of(bands.begin(), bands.end(), [](char d) { return d; });
            SDL_Texture* made = doneFilling(p.made[i], filled);
            if (!made) continue;
            Prepared& slot = ready_[p.copies[i].key];
            if (slot.texture) SDL_DestroyTexture(slot.texture);
            slot = {made, p.copies[i].part};
        }
    }
    decode_.clear();
    reread_.clear();
    copy_.clear();
}

namespace {
// A big picture gives its pixels back at the end of the frame that copied from them (its
// copies are made; the file has them again, and a tint baked later is made from the
// untinted copy); one whose pixels had to be read again for a new size, half a second after
// anything last copied from them (it is drawn at sizes that come and go: a pulse). Its
// texture is let go when unused, oldest
// first, while big pictures hold more than the budget: a menu's pictures stay, a
// slideshow's pictures go once shown. Menus draw their big pictures at other sizes than
// their own (copies, which go when not drawn); only slideshows draw them as they are, so
// the budget holds two full screens at 1280 × 720 (a picture and the one it fades from).
constexpr long kBigPixels = 256L * 1024;
constexpr long kBigBudgetPixels = 2L * 1024 * 1024;
constexpr int kUnusedFrames = 120;
constexpr int kReadAgainPixelFrames = 30;
// Decoded pixels, held and waiting, within which more are decoded ahead: at 1280 × 720 the
// pictures of a screen and of the one after it fit without raising the peak.
constexpr long kAheadBudgetBytes = 20L * 1024 * 1024;
} // namespace

bool TextureCache::needsDecoding(const std::string& file) const {
    if (broken_.count(file) || ahead_.count(file)) return false;
    auto it = textures_.find(file);
    if (it == textures_.end()) return true;
    const Texture& t = it->second;
    if (t.pixels) return false;
    auto sizes = drawnSizes_.find(file);
    if (sizes == drawnSizes_.end()) return !t.sdl;
    return std::any_of(sizes->second.begin(), sizes->second.end(), [&](const DrawnAt& d) {
        CopyKey key{&t, d.size.x, d.size.y, kUntinted};
        auto c = sized_.find(key);
        return (c == sized_.end() || !c->second.sdl) && !aheadCopies_.count(key);
    });
}

void TextureCache::decodeAhead(const std::string& file) {
    constexpr size_t kMaxWanted = 16; // a screen's big pictures
    // Named again, it waits again.
    if (auto a = ahead_.find(file); a != ahead_.end()) {
        a->second.asked = frame_;
        return;
    }
    auto known = std::find_if(wanted_.begin(), wanted_.end(),
                              [&](const auto& e) { return e.first == file; });
    if (known != wanted_.end()) {
        known->second = frame_;
        return;
    }
    if (!needsDecoding(file)) return;
    if (wanted_.size() >= kMaxWanted) wanted_.erase(wanted_.begin()); // the oldest name
    wanted_.push_back({file, frame_});
}

long TextureCache::heldBytes() const {
    long held = 0;
    for (const auto& [_, t] : textures_)
        if (t.pixels && static_cast<long>(t.w) * t.h >= kBigPixels) held += 4L * t.w * t.h;
    for (const auto& [_, a] : ahead_)
        held += a.bytes;
    for (const auto& [_, c] : aheadCopies_)
        held += 4L * c.pixels->w * c.pixels->h;
    return held;
}

void TextureCache::startAhead(Workers& workers) {
    if (wanted_.empty() || workers.threads() == 0) return;
    long held = heldBytes();
    // The latest named first: the screen that shows next.
    while (!wanted_.empty()) {
        auto [file, asked] = wanted_.back();
        if (!needsDecoding(file)) {
            wanted_.pop_back();
            continue;
        }
        auto known = textures_.find(file);
        std::optional<std::pair<int, int>> size;
        if (known != textures_.end())
            size = std::make_pair(known->second.w, known->second.h);
        else
            size = pngSize(file);
        long bytes = size ? 4L * size->first * size->second : 0;
        std::vector<SDL_Point> copies;
        std::vector<SDL_Rect> lastKept; // beside each, the part its copy kept when drawn
        if (auto sizes = drawnSizes_.find(file); sizes != drawnSizes_.end())
            for (const DrawnAt& d : sizes->second) {
                auto c = known == textures_.end()
                             ? sized_.end()
                             : sized_.find({&known->second, d.size.x, d.size.y, kUntinted});
                if (c == sized_.end() || !c->second.sdl) {
                    copies.push_back(d.size);
                    lastKept.push_back(d.part);
                }
            }
        // A known picture needs only its copies again; a new one, or one that does not fit
        // with them, its pixels.
        bool copiesOnly = known != textures_.end() && !copies.empty();
        long withCopies = copiesOnly ? 0 : bytes;
        std::vector<SDL_Rect> parts;
        for (size_t i = 0; i < copies.size(); ++i) {
            SDL_Point p = copies[i];
            SDL_Rect kept = keptOf(p.x, p.y, lastKept[i]);
            parts.push_back(kept.w == p.x && kept.h == p.y ? SDL_Rect{} : kept);
            withCopies += 4L * kept.w * kept.h;
        }
        if (held + withCopies > kAheadBudgetBytes) giveWay(asked, held, withCopies);
        if (held + withCopies > kAheadBudgetBytes) {
            copies.clear(); // the pixels alone, the copies made when drawn
            copiesOnly = false;
            withCopies = bytes;
        }
        if (held + withCopies > kAheadBudgetBytes) return;
        held += withCopies;
        wanted_.pop_back();
        auto promise = std::make_shared<std::promise<Made>>();
        Ahead& a = ahead_[file];
        a.promise = promise;
        a.made = promise->get_future();
        a.asked = asked;
        a.bytes = withCopies;
        workers.later([promise, file = file, copies = std::move(copies), parts = std::move(parts),
                       copiesOnly] {
            Made m;
            m.decoded = decode(file);
            for (size_t i = 0; i < copies.size(); ++i)
                if (SDL_Surface* c = scaledCopy(m.decoded.pixels, copies[i].x, copies[i].y,
                                                {255, 255, 255, 255}, parts[i]))
                    m.copies.push_back({copies[i], c, parts[i]});
            if (copiesOnly && m.decoded.pixels && !m.copies.empty()) {
                SDL_FreeSurface(m.decoded.pixels);
                m.decoded.pixels = nullptr;
                m.copiesOnly = true;
            }
            promise->set_value(std::move(m));
        });
    }
}

void TextureCache::giveWay(int asked, long& held, long needed) {
    std::vector<std::pair<int, std::string>> older;
    for (auto& [file, a] : ahead_)
        if (a.asked < asked &&
            a.made.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            older.push_back({a.asked, file});
    std::sort(older.begin(), older.end());
    for (const auto& [_, file] : older) {
        if (held + needed <= kAheadBudgetBytes) return;
        auto it = ahead_.find(file);
        held -= it->second.bytes;
        letGo(it->second.made.get());
        ahead_.erase(it);
    }
}

bool TextureCache::takeAhead(const std::string& file) {
    auto it = ahead_.find(file);
    if (it == ahead_.end()) return false;
    Made m = it->second.made.get(); // waits if it is not done yet
    ahead_.erase(it);
    Decoded& d = m.decoded;
    if (!d.pixels && !m.copiesOnly) {
        if (log_ && !d.error.empty()) log_->line(undecodable(file, d.error));
        broken_.insert(file);
        return true;
    }
    Texture& t = textures_[file];
    if (t.file.empty()) {
        keep(file, t, d.pixels, d.opaque, d.white);
    } else if (!t.pixels) {
        t.pixels = d.pixels;
        t.lastRead = frame_;
    } else if (d.pixels) {
        SDL_FreeSurface(d.pixels);
    }
    for (MadeCopy& c : m.copies) {
        auto& slot = aheadCopies_[{&t, c.size.x, c.size.y, kUntinted}];
        if (slot.pixels) SDL_FreeSurface(slot.pixels);
        slot = {c.pixels, frame_, c.part};
    }
    return true;
}

void TextureCache::letGoOfAhead() {
    // Names not yet taken wait however long the player stays on a screen: they give way only
    // to newer names (giveWay). Copies taken in and not drawn go after a while.
    constexpr int kWaitFrames = 600; // longer than a slideshow picture shows
    for (auto it = aheadCopies_.begin(); it != aheadCopies_.end();) {
        if (it->second.taken < frame_ - kWaitFrames) {
            SDL_FreeSurface(it->second.pixels);
            it = aheadCopies_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::endFrame() {
    for (auto& [_, s] : ready_)
        SDL_DestroyTexture(s.texture);
    ready_.clear();
    decode_.clear();
    reread_.clear();
    copy_.clear();
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (it->second.lastFrame < frame_ - 1) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
    letGoOfIdlePixels();
    if (++frame_ % 60 == 0) {
        letGoOfBigPictures();
        letGoOfAhead();
    }
}

void TextureCache::letGoOfIdlePixels() {
    for (auto& [_, t] : textures_) {
        if (!t.pixels || static_cast<long>(t.w) * t.h < kBigPixels) continue;
        if (t.readAgain && frame_ - t.lastRead <= kReadAgainPixelFrames) continue;
        SDL_FreeSurface(t.pixels);
        t.pixels = nullptr;
    }
}

void TextureCache::letGoOfBigPictures() {
    long held = 0;
    std::vector<std::pair<int, Texture*>> idle;
    for (auto& [_, t] : textures_) {
        if (static_cast<long>(t.w) * t.h < kBigPixels || !t.sdl) continue;
        held += static_cast<long>(t.w) * t.h;
        if (t.lastUsed < frame_ - kUnusedFrames) idle.push_back({t.lastUsed, &t});
    }
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [_, t] : idle) {
        if (held <= kBigBudgetPixels) break;
        held -= static_cast<long>(t->w) * t->h;
        for (auto it = sized_.begin(); it != sized_.end();) {
            if (std::get<0>(it->first) == t) {
                if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
                it = sized_.erase(it);
            } else {
                ++it;
            }
        }
        SDL_DestroyTexture(t->sdl);
        t->sdl = nullptr;
    }
}

const SDL_Surface* TextureCache::lastingPixels(const Texture& t) const {
    return static_cast<long>(t.w) * t.h < kBigPixels ? t.pixels : nullptr;
}

bool TextureCache::holdsPixels(const std::string& file) const {
    auto it = textures_.find(file);
    return it != textures_.end() && it->second.pixels;
}

long TextureCache::keptCopyPixels() const {
    long n = 0;
    for (const auto& [key, e] : sized_)
        if (e.sdl)
            n += e.part.w > 0 ? static_cast<long>(e.part.w) * e.part.h
                              : static_cast<long>(std::get<1>(key)) * std::get<2>(key);
    return n;
}

long TextureCache::ownSizePixels() const {
    long n = 0;
    for (const auto& [_, t] : textures_)
        if (t.sdl) n += static_cast<long>(t.w) * t.h;
    return n;
}

size_t TextureCache::keptCopies() const {
    return static_cast<size_t>(
        std::count_if(sized_.begin(), sized_.end(), [](const auto& e) { return e.second.sdl; }));
}

// Magenta and black squares: plainly not art, so a picture that failed is seen and not missed.
const TextureCache::Texture* TextureCache::placeholder() {
    if (placeholder_.sdl) return &placeholder_;
    constexpr int kSide = 16, kSquare = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSide; ++x)
            row[x] = (x / kSquare + y / kSquare) % 2 ? 0xff000000u : 0xffff00ffu;
    }
    placeholder_.sdl = SDL_CreateTextureFromSurface(renderer_, s);
    if (!placeholder_.sdl) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    placeholder_.pixels = s;
    placeholder_.w = kSide;
    placeholder_.h = kSide;
    placeholder_.opaque = true;
    SDL_SetTextureBlendMode(placeholder_.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(placeholder_.sdl, SDL_ScaleModeNearest);
    return &placeholder_;
}

SDL_Texture* TextureCache::softBand() {
    if (band_) return band_;
    constexpr int w = 4, h = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        float d = std::abs((y + 0.5f) / h * 2 - 1);
        float a = std::clamp(1 - d * d, 0.0f, 1.0f);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = Uint32(a * 255) << 24 | 0xffffffu;
    }
    band_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (band_) {
        SDL_SetTextureBlendMode(band_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(band_, SDL_ScaleModeLinear);
    }
    return band_;
}

SDL_Texture* TextureCache::white() {
    if (white_) return white_;
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white_) return nullptr;
    Uint32 px = 0xffffffffu;
    SDL_UpdateTexture(white_, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    return white_;
}

} // namespace eng::sdl
