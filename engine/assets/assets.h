#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Object;
class Log;

// Everything loaded by path. The same path yields the same object for the whole run, so a
// change made to a loaded asset (a template's field, say) shows in every later use.
struct Asset {
    std::string path; // as asked for, without extension
    std::string file; // the file it came from
    virtual ~Asset() = default;
};

// 100 pixels make one world unit; sprites are drawn centred.
struct Sprite : Asset {
    static constexpr const char* kKind = "sprite";
    int width = 0, height = 0;
    float pixelsPerUnit = 100;
    std::string broken; // why the file cannot be drawn (it draws as a placeholder), or ""
};

struct AudioClip : Asset {
    static constexpr const char* kKind = "clip";
    float length = 0; // seconds
};

struct Font : Asset {
    static constexpr const char* kKind = "font";
    std::string broken; // why the file cannot be opened (its texts draw as boxes), or ""
};

struct TextAsset : Asset {
    static constexpr const char* kKind = "text";
    std::string text;
};

struct Material : Asset {
    static constexpr const char* kKind = "material";
    std::string text; // its JSON, checked when loaded
    // Multiplies the colour of what is drawn with it; "tint": [r, g, b, a] in the file.
    float tint[4] = {1, 1, 1, 1};
};

// A loaded template: an inactive object tree outside the world, cloned into it on demand.
struct Template : Asset {
    static constexpr const char* kKind = "template";
    std::shared_ptr<Object> root;
    ~Template() override;
};

class AssetLoader {
  public:
    explicit AssetLoader(std::string root = {}, Log* log = nullptr);
    void setRoot(std::string root);
    const std::string& root() const { return root_; }

    // The asset, or null when it is missing, unreadable or its path leaves the asset root.
    template <class T> std::shared_ptr<T> load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(loadKind(T::kKind, path));
    }
    // The message of the last load that failed for a reason other than absence.
    const std::string& lastError() const { return lastError_; }
    // The file an asset path maps to, with one of the kind's extensions; nothing when the
    // path is refused or no such file exists.
    std::optional<std::string> resolve(const std::string& path,
                                       const std::vector<std::string>& extensions) const;
    static bool safePath(const std::string& path);
    void clear() {
        cache_.clear();
        lastError_.clear();
    }
    // A picture file the next screen will draw, so that a renderer may decode it ahead; only
    // the latest few asked for wait to be taken.
    void drawAhead(const std::string& file);
    std::vector<std::string> takeDrawAhead() { return std::exchange(ahead_, {}); }

  private:
    std::shared_ptr<Asset> loadKind(const std::string& kind, const std::string& path);
    std::shared_ptr<Asset> read(const std::string& kind, const std::string& path);
    void fail(const std::string& message);
    // A line for the log about a file that loads but is broken.
    void note(const std::string& message) const;

    std::string root_;
    Log* log_ = nullptr;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> cache_;
    std::string lastError_;
    std::vector<std::string> ahead_;
};

// Seconds of sound in the bytes of a WAV file, from its header: the data chunk's size over the
// format chunk's byte rate. 0 for anything else.
float wavSeconds(std::string_view bytes);

// Width and height from a PNG header; nothing when the file is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::string& file);
// Why a PNG file cannot be drawn, from its header and its last chunk (a file cut short has
// none), or "" when both are sound. Damage in between is found only by decoding it.
std::string pngProblem(const std::string& file);
// Why a font file cannot be opened, from its table directory: a known tag, and every table
// inside the file (a file cut short loses its last tables). "" when it is sound.
std::string fontProblem(const std::string& file);

} // namespace eng
