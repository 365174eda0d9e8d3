#pragma once
#include <SDL.h>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace eng {
struct Sprite;
class Log;
} // namespace eng

namespace eng::sdl {

class Workers;

// The pixels of `src` (ARGB8888) stretched to w × h as SDL_SoftStretchLinear stretches them,
// tinted as SDL tints a copy; of `part` of them only when `part` is not empty. It only reads
// `src`, so it is safe on any thread.
SDL_Surface* scaledCopy(SDL_Surface* src, int w, int h, SDL_Color tint, const SDL_Rect& part);
// The same pixels written into `out`, which is the size of the part (or w × h).
bool scaleInto(SDL_Surface* src, int w, int h, SDL_Color tint, const SDL_Rect& part,
               SDL_Surface* out);
// The same pixels as up to `bands` jobs, each writing its own rows of `out`, to run on any
// threads at once (a single job where SDL's stretch itself is needed); each says whether it
// wrote them.
std::vector<std::function<bool()>> scaleJobs(SDL_Surface* src, int w, int h, SDL_Color tint,
                                             const SDL_Rect& part, SDL_Surface* out, int bands);

// GPU textures of sprite files, loaded on first use and kept (see get). A file
// that cannot be decoded is said once in the log and draws as a placeholder (a checkerboard),
// as does a sprite the loader found broken.
//
// A frame that needs pictures not at hand can be recorded first with the work put off
// (setPutOff): what is missing is noted and stands in as the placeholder, then prepare() does
// the noted decoding and scaling on worker threads, and the frame is recorded again. Pictures
// come out the same either way.
class TextureCache {
  public:
    struct Texture {
        // The texture at the file's own size, made when first drawn at that size: a picture
        // only ever drawn at other sizes never holds it.
        mutable SDL_Texture* sdl = nullptr;
        bool opaque = false; // every pixel fully covers: may be copied without blending
        bool white = false;  // every pixel opaque white: tinted, it draws as a plain fill
        // The file's pixels, for copies at other sizes; a big picture's are let go once its
        // copies are made, and read again when a new one is needed.
        SDL_Surface* pixels = nullptr;
        int w = 0, h = 0;
        int lastUsed = 0;             // frame drawn
        int lastRead = 0;             // frame its pixels were last copied from
        bool readAgain = false;       // its pixels were let go and read again for a copy
        mutable int lastCopied = -10; // frame a copy of it was last made
        std::string file;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null only when the placeholder cannot be made either. A big picture not drawn for a
    // while is let go when big pictures hold more than a budget, and read again when asked for.
    const Texture* get(const Sprite* sprite);
    const Texture* get(const std::string& file);
    // The texture at the file's own size.
    SDL_Texture* native(const Texture& t);
    // Where decoding failures are said.
    void setLog(Log* log) { log_ = log; }
    // Threads that help make a big copy, a band of its rows each.
    void setWorkers(Workers* workers) { workers_ = workers; }
    // The texture at exactly w × h pixels (stretched with the same linear filter the renderer
    // would use), or null when such a copy would be too big to keep. SDL's software renderer
    // stretches into a new buffer on every copy that blends or tints, and tints pixel by pixel
    // on its slowest path; a copy made once and reused is drawn pixel for pixel instead. A
    // tint asked for in two frames running is baked into a copy of its own (`baked` says so:
    // draw it untinted); one that changes every frame (a fade) is left to the draw.
    // `part`, when given, is the part of the w × h copy that is seen: a big copy may then hold
    // only that part (the same pixels as the whole copy there), and `part` comes back as the
    // part the texture holds ({0, 0, w, h} when it holds all). `margin` pixels all round the
    // part are kept too, for a view that moves a little (a camera shake).
    SDL_Texture* atSize(const Texture& t, int w, int h, SDL_Color tint, bool& baked,
                        SDL_Rect* part = nullptr, int margin = 0);

    // While on, pictures, pixels and copies that are not at hand are noted instead of made,
    // and the placeholder stands in for them.
    void setPutOff(bool on) { putOff_ = on; }
    // A frame is recorded again: what it asks for counts once.
    void beginPass() {
        ++pass_;
        again_ = false;
    }
    // Something else put off in this pass (a line of text): the frame is recorded again.
    void expectAnotherPass() { again_ = true; }
    // Something was noted since the last prepare().
    bool putOffWork() const { return !decode_.empty() || !reread_.empty() || !copy_.empty(); }
    // Decodes and scales what was noted, on the workers and the calling thread, beside `more`
    // jobs (each with its cost, as a file's bytes or a copy's quarter pixels).
    using Jobs = std::vector<std::pair<std::uintmax_t, std::function<void()>>>;
    void prepare(Workers& workers, Jobs more = {});
    // Notes a file the next screen will draw, to be decoded on a worker before a frame draws
    // it: a new file's pixels, or a known picture's copies again at the sizes it was last
    // drawn at (its pixels let go once more). The latest named start first, and only while
    // decoded pixels and copies made ahead stay within a budget, for which older names not yet
    // taken give way. Until then a name waits, however long no frame draws it.
    void decodeAhead(const std::string& file);
    // Starts the noted files the budget allows (call once a frame, after drawing).
    void startAhead(Workers& workers);
    // Files noted to be decoded ahead, being decoded, or decoded and not yet taken.
    size_t aheadHeld() const { return ahead_.size() + wanted_.size(); }
    // Bytes of decoded pixels held: big pictures' own, and those made ahead.
    long heldBytes() const;

    // Drops the copies no frame has asked for since the last call but one: sizes and tints
    // that change every frame (a sprite growing) do not pile up.
    void endFrame();
    size_t keptCopies() const;
    // Pixels the kept copies hold.
    long keptCopyPixels() const;
    // Pixels the textures at files' own sizes hold.
    long ownSizePixels() const;
    // The file's pixels are held (not let go, or read again).
    bool holdsPixels(const std::string& file) const;
    // The file's pixels when they outlive this frame's drawing for sure (a picture too small
    // ever to let them go), else null.
    const SDL_Surface* lastingPixels(const Texture& t) const;
    // White across its width, fading to clear at its top and bottom edges: the cross-section
    // of a trail that has no sprite of its own.
    SDL_Texture* softBand();
    // One white pixel: plain coloured rectangles.
    SDL_Texture* white();

    // A file's pixels, decoded on any thread.
    struct Decoded {
        SDL_Surface* pixels = nullptr;
        bool opaque = false, white = false;
        std::string error; // why the file could not be read (empty if read but not converted)
    };

  private:
    // What a worker made ahead: the file's pixels and its copies at sizes it was drawn at.
    // A copy made ahead at `size`, holding `part` of it (empty: all).
    struct MadeCopy {
        SDL_Point size;
        SDL_Surface* pixels;
        SDL_Rect part;
    };
    struct Made {
        Decoded decoded;
        std::vector<MadeCopy> copies;
        bool copiesOnly = false; // a known picture's copies: its pixels were let go again
    };
    struct Ahead {
        std::shared_ptr<std::promise<Made>> promise;
        std::future<Made> made;
        int asked = 0; // frame
        long bytes = 0;
    };
    static void letGo(Made m);
    // Lets go of what was made ahead for names older than `asked`, oldest first, until
    // `needed` more bytes fit beside `held`: a screen named later has the budget.
    void giveWay(int asked, long& held, long needed);
    // Takes a file decoded ahead in; false when there is none.
    bool takeAhead(const std::string& file);
    void letGoOfAhead();
    // The file's pixels would have to be decoded before it is drawn.
    bool needsDecoding(const std::string& file) const;
    using CopyKey = std::tuple<const Texture*, int, int, Uint32>;
    struct Sized {
        SDL_Texture* sdl = nullptr; // null while only asked for once
        int lastFrame = -10;        // asked for last
        int before = -10;           // asked for last before this frame
        int made = -10;             // frame a tinted copy was made
        long pass = -1;
        bool asked = false; // already in this pass
        SDL_Rect part{};    // the part of the copy held; empty: all of it
        bool moved = false; // seen beyond its part once: held whole from then on
    };
    // A copy to make, and the part of it to keep (empty: all).
    struct Wanted {
        CopyKey key;
        SDL_Color tint;
        SDL_Rect part;
    };
    struct Prepared {
        SDL_Texture* texture = nullptr;
        SDL_Rect part{};
    };
    // A texture being filled. The software renderer's textures are their pixels, so there it
    // is written in place (`pixels` views the texture's own); elsewhere `pixels` is a surface
    // copied into a new texture when done.
    struct Filling {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
    };
    bool inPlace() const;
    Filling startFilling(int w, int h);
    // The texture, or null when it was not `filled` (then let go).
    SDL_Texture* doneFilling(Filling f, bool filled);
    // Counts a copy as asked for; true when it was asked for in the frame before, or already
    // in this pass. A frame recorded again asks the same way.
    bool ask(Sized& e);
    // A new copy, or, while work is put off, null with the copy noted. `part` is the part of
    // the copy to keep (empty: all), and comes back as the part the copy holds.
    SDL_Texture* copyOf(const Texture& t, int w, int h, SDL_Color tint, SDL_Rect& part);
    SDL_Texture* sizedCopy(const Texture& t, int w, int h, SDL_Color tint, SDL_Rect& part);
    // The bands a copy keeping `keep` is made in.
    int bandsFor(const SDL_Rect& keep) const;
    // scaleInto, a band of rows on each worker.
    bool scaleInBands(SDL_Surface* src, int w, int h, SDL_Color tint, const SDL_Rect& part,
                      SDL_Surface* out);
    // The part of a copy to keep for what is seen of it: empty (all) unless that saves enough.
    SDL_Rect partToKeep(Sized& e, int w, int h, const SDL_Rect* seen, int margin);
    // A tinted copy made from the untinted texture of that size when the file's pixels were
    // let go: reading them back costs less than reading the file again. It holds the part the
    // untinted one holds, when that covers `part`.
    SDL_Texture* tintedFromCopy(const Texture& t, int w, int h, SDL_Color tint, SDL_Rect& part);
    // The texture's pixels into `s`, of its size.
    bool readBack(SDL_Texture* texture, SDL_Surface* s);
    SDL_Surface* pixelsOf(const Texture& t);
    // Takes a decoded file's pixels in.
    void keep(const std::string& file, Texture& t, SDL_Surface* pixels, bool opaque, bool white);
    void letGoOfBigPictures();
    void letGoOfIdlePixels();
    const Texture* placeholder();
    SDL_Texture* standIn();
    void noteReread(const Texture& t);
    SDL_Renderer* renderer_;
    Log* log_ = nullptr;
    Workers* workers_ = nullptr;
    Texture placeholder_;
    std::map<std::string, Texture> textures_;
    std::set<std::string> broken_; // said once, drawn as the placeholder
    std::map<CopyKey, Sized> sized_;
    int frame_ = 0;
    SDL_Texture* band_ = nullptr;
    SDL_Texture* white_ = nullptr;

    bool goingAgain() const { return again_ || putOffWork(); }
    bool putOff_ = false;
    bool again_ = false;
    long pass_ = 0;
    Texture pending_;                 // stands in for a file noted to be decoded
    std::vector<std::string> decode_; // new files, in the order first asked for
    std::vector<const Texture*> reread_;
    std::vector<Wanted> copy_;
    std::map<CopyKey, Prepared> ready_; // copies prepared, taken when asked for
    std::map<std::string, Ahead> ahead_;
    std::vector<std::pair<std::string, int>> wanted_; // noted ahead, not started: file, frame
    // Untinted copies made ahead and taken in, kept until drawn or let go.
    struct TakenCopy {
        SDL_Surface* pixels = nullptr;
        int taken = 0;   // frame
        SDL_Rect part{}; // empty: all
    };
    std::map<CopyKey, TakenCopy> aheadCopies_;
    // A size a file's untinted copy was made at, and the part of it kept (empty: all), which
    // a copy made ahead keeps too.
    struct DrawnAt {
        SDL_Point size;
        SDL_Rect part;
    };
    // The sizes each file's untinted copies were last made at, the latest first.
    std::map<std::string, std::vector<DrawnAt>> drawnSizes_;
    // A copy made ahead that holds `held` holds the part `wanted` (either empty: all).
    static bool servesAhead(const SDL_Rect& held, const SDL_Rect& wanted);
};

} // namespace eng::sdl
