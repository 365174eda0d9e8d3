#pragma once
#include <SDL.h>
#include <cstdint>
#include <vector>

namespace eng::sdl {

// One frame's drawing as data. The passes record it; the renderer compares it with the frame
// before and replays onto SDL only what changed: the whole frame, a part of the screen, or
// nothing when the picture is the same. Each operation carries the whole state it draws with
// (target, clip, blend mode, tint), so equal operations draw equal pixels.
class DrawOps {
  public:
    enum class Kind : uint8_t { Clear, Copy, Fill, Geometry };
    struct Op {
        Kind kind = Kind::Copy;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // A copy that is not pixel for pixel: clipping it elsewhere than its own clip could
        // sample its texture differently, so a partial redraw never cuts through it.
        bool stretched = false;
        bool clipped = false;
        bool opaque = false;           // every pixel of the texture is
        SDL_Texture* target = nullptr; // null: the screen
        SDL_Texture* texture = nullptr;
        // What the two pointers name: a texture made later may sit where a freed one was.
        uint64_t targetId = 0, textureId = 0;
        SDL_Rect clip{0, 0, 0, 0};
        SDL_Color color{255, 255, 255, 255}; // clear and fill colour, or the texture's tint
        bool hasSrc = false;
        SDL_Rect src{0, 0, 0, 0};
        SDL_FRect dst{0, 0, 0, 0};
        uint32_t firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;
        const SDL_Surface* pixels = nullptr; // the texture's pixels, for drawing it directly
        SDL_Rect bounds{0, 0, 0, 0};         // the pixels it can touch, within its clip
    };

    // Empties the list for a new frame of `screen` pixels.
    void begin(SDL_Point screen);
    void setTarget(SDL_Texture* target, SDL_Point size);
    void setClip(const SDL_Rect* clip);
    void clear(SDL_Color c);
    // `tint` is the texture's colour and alpha modulation; `opaque`, that every pixel of the
    // texture is.
    void copy(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, SDL_BlendMode blend,
              SDL_Color tint, bool stretched, bool opaque = false);
    void fill(const SDL_FRect& dst, SDL_Color c, SDL_BlendMode blend);
    // Drawn with the texture's own tint white and opaque; the vertices carry the colour.
    // `pixels`, when known, are the texture's own pixels, which must outlive the replay.
    void geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* index, int ni,
                  SDL_BlendMode blend, const SDL_Surface* pixels = nullptr);

    // Every operation, in order. `screen`, when given, is the software renderer's own
    // surface: triangles whose texture's pixels are known are drawn onto it directly, with
    // the same pixels SDL would give (see soft_geometry.h).
    void replay(SDL_Renderer* r, SDL_Surface* screen = nullptr) const;
    // Only the screen's operations that touch `areas` (which do not overlap), each clipped to
    // one area at a time. The offscreen targets keep what they hold.
    void replay(SDL_Renderer* r, const std::vector<SDL_Rect>& areas,
                SDL_Surface* screen = nullptr) const;

    // Where the screen differs from `before`'s: a few rectangles that do not overlap, none
    // when the two draw the same; false when an offscreen target's drawing changed (only a
    // whole frame will do). Operations the two frames share in the same order are left out
    // wherever they lie, so two sprites moving far apart make two small areas.
    bool changedAreas(const DrawOps& before, std::vector<SDL_Rect>& areas) const;

    SDL_Point screen() const { return screen_; }
    size_t size() const { return ops_.size(); }
    // Textures copied onto the screen only under an operation that paints over it all: none
    // of their pixels shows.
    std::vector<SDL_Texture*> unseenTextures() const;
    // Whether an operation whose drawing can be seen uses `texture`.
    bool shows(const SDL_Texture* texture) const;
    // Operations drawn straight onto the screen's surface in the last replay.
    int drawnDirectly() const { return direct_; }

  private:
    Op& add(Kind kind, SDL_BlendMode blend);
    void play(SDL_Renderer* r, const Op& op, const SDL_Rect* clip, SDL_Surface* direct) const;
    // Whether it paints every pixel of the screen over what was there.
    bool paintsOver(const Op& op) const;
    // The first operation whose drawing on the screen can be seen: the last that paints over
    // it all (0 when none does). Those before it change nothing that shows.
    size_t firstSeen() const;
    bool same(const Op& a, const DrawOps& other, const Op& b) const;
    void replayArea(SDL_Renderer* r, const SDL_Rect& area, size_t seen, SDL_Surface* direct) const;

    std::vector<Op> ops_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* target_ = nullptr;
    uint64_t targetId_ = 0;
    SDL_Point targetSize_{0, 0};
    SDL_Point screen_{0, 0};
    bool clipped_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    mutable int direct_ = 0;
};

// A number no other texture made while the program runs has (0 for none). Kept in the
// texture's user data, so it goes with the texture when it is freed.
uint64_t textureIdentity(SDL_Texture* tex);

// The part of a copy placed at `whole` that lies on a target of `target` pixels, in the copy's
// own pixels; empty when none does.
SDL_Rect seenPart(const SDL_Rect& whole, SDL_Point target);
// Copies a drawn-size copy placed at `whole`, pixel for pixel. `part` is the part of it the
// texture holds: all of it, or only `seen` and more (then only `seen` is copied: the same
// pixels on the target).
void copyPart(DrawOps& r, SDL_Texture* tex, const SDL_Rect& whole, const SDL_Rect& seen,
              const SDL_Rect& part, SDL_BlendMode blend, SDL_Color tint, bool opaque);

} // namespace eng::sdl
