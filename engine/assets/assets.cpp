/*
 * Finds, checks and loads assets below a root folder and caches what it loaded by kind and path. A
 * load asks the cache, refuses an unsafe path, then maps the path to a file and builds the asset
 * for its kind. A damaged picture or font still loads, with the reason stored in it and logged,
 * whereas a template or material with bad content gives null and sets the last error. The picture
 * and font checks read headers, directories and the file's tail, not the whole file.
 */
#include "engine/assets/assets.h"
#include "engine/assets/template_reader.h"
#include "engine/base/log.h"
#include "engine/base/object.h"
#include "engine/base/registry.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

Template::~Template() = default;

AssetLoader::AssetLoader(std::string root, Log* log) : root_(std::move(root)), log_(log) {}

// A file already waiting keeps its place; a 17th one pushes out the oldest.
void AssetLoader::drawAhead(const std::string& file) {
    constexpr size_t kKept = 16; // nothing takes them in a run without a renderer
    if (file.empty() || std::find(ahead_.begin(), ahead_.end(), file) != ahead_.end()) return;
    if (ahead_.size() == kKept) ahead_.erase(ahead_.begin());
    ahead_.push_back(file);
}

void AssetLoader::setRoot(std::string root) {
    root_ = std::move(root);
    // The keys hold no root, so entries of the old one would answer for the new. Assets still in
    // use live on through their shared_ptr.
    cache_.clear();
}

// A check of the text alone. Parts are compared whole, so "a..b/c" passes, while "a/../b" is
// refused even though it would stay inside the root.
bool AssetLoader::safePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> AssetLoader::resolve(const std::string& path,
                                                const std::vector<std::string>& extensions) const {
    if (!safePath(path) || root_.empty()) return std::nullopt;
    std::error_code ec;
    // The order of the extensions is their priority: with {".wav", ".ogg"}, "hit" finds hit.wav
    // before hit.ogg.
    for (const std::string& ext : extensions) {
        fs::path p = fs::path(root_) / (path + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    fs::path exact = fs::path(root_) / path;
    // A path that brings its own extension comes last: "a/b.png" is tried as "a/b.png.png" and
    // then as given.
    if (exact.has_extension() && fs::is_regular_file(exact, ec)) return exact.string();
    return std::nullopt;
}

void AssetLoader::fail(const std::string& message) {
    // A later success does not reset this; it stays until the next failure or clear().
    lastError_ = message;
    note(message);
}

void AssetLoader::note(const std::string& message) const {
    if (log_) log_->line(message);
}

std::shared_ptr<Asset> AssetLoader::loadKind(const std::string& kind, const std::string& path) {
    auto key = std::make_pair(kind, path);
    // Looking here before the path check is sound because a path is stored only after passing it.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (!safePath(path)) {
        fail("refused asset path \"" + printable(path, 200) + "\": it leaves the asset root");
        return nullptr;
    }
    std::shared_ptr<Asset> a = read(kind, path);
    if (a) cache_[key] = a; // absence is not cached: generated files may appear later
    return a;
}

namespace {
std::optional<std::string> slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The first `limit` bytes of a file, or all of it when shorter.
std::optional<std::string> head(const std::string& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string out(limit, '\0');
    in.read(out.data(), static_cast<std::streamsize>(limit));
    // A file shorter than `limit` fails the read, but gcount still tells how many bytes arrived,
    // and those are kept.
    out.resize(static_cast<size_t>(in.gcount()));
    return out;
}

// A WAV's length is in its header (the format and the size of the data chunk); the samples
// are read only when the clip plays. Chunks before the data are small in practice.
constexpr size_t kWavHeaderBytes = 64 * 1024;

uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, as 0x80 or more shifted by 24 does not fit a
    // signed int.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

float wavLength(const std::string& file) {
    // Only the header is read: the length is all that is wanted here.
    auto data = head(file, kWavHeaderBytes);
    // An Ogg file has no RIFF header, so its length comes out as 0.
    return data ? wavSeconds(*data) : 0;
}
} // namespace

float wavSeconds(std::string_view bytes) {
    // Every read goes through here: four bytes at `at`, or nothing when they are not all there.
    auto u32 = [&](size_t at) -> std::optional<uint32_t> {
        if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
        return le32(reinterpret_cast<const unsigned char*>(bytes.data() + at));
    };
    auto is = [&](size_t at, std::string_view id) {
        return at <= bytes.size() && bytes.substr(at, 4) == id;
    };
    if (!is(0, "RIFF") || !is(8, "WAVE")) return 0;
    uint32_t byteRate = 0;
    // `at` stays within the buffer: the two tags above prove at least 12 bytes, and the last check
    // in the loop guards each step. The subtraction therefore cannot wrap, and the size at `at +
    // 4` is there to read.
    for (size_t at = 12; bytes.size() - at >= 8;) {
        uint32_t size = *u32(at + 4);
        size_t body = at + 8;
        // The byte rate lies 8 bytes into the format chunk. With 176400 bytes a second (44100 Hz,
        // stereo, 16 bit), a data chunk of 352800 bytes lasts 2 seconds.
        if (is(at, "fmt ") && size >= 16)
            if (auto rate = u32(body + 8)) byteRate = *rate;
        // Must come before the size check below: the caller may pass just the head of the file,
        // where the data chunk runs past the end of the buffer.
        if (is(at, "data")) return byteRate ? float(size) / float(byteRate) : 0;
        if (size > bytes.size() - body) break;
        // Chunks are padded to an even length: a size of 17 skips 18 bytes.
        at = body + size + (size & 1);
        if (at > bytes.size()) break;
    }
    return 0;
}

std::optional<std::pair<int, int>> pngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    // The signature takes 8 bytes, the first chunk's length and type another 8, then follow the
    // width at 16 and the height at 20.
    if (!in.read(reinterpret_cast<char*>(h), 24)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return std::nullopt;
    auto be32 = [&](int at) {
        // A top byte of 0x80 or more makes the result negative, so callers must test for sizes
        // above zero, not just for a value.
        return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]);
    };
    return std::make_pair(be32(16), be32(20));
}

namespace {
// `n` bytes of a file at `at`, or nothing when the file does not hold them all.
std::optional<std::string> bytesAt(std::ifstream& in, std::uint64_t at, size_t n) {
    // A read that failed earlier leaves its error flags set, and seekg would then fail as well.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    std::string out(n, '\0');
    if (!in.read(out.data(), static_cast<std::streamsize>(n))) return std::nullopt;
    return out;
}

// Does no bounds check: the caller must hold four bytes from `at`. The cast through unsigned char
// keeps bytes of 0x80 and above from being sign-extended.
std::uint32_t be32(std::string_view b, size_t at) {
    auto u = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])); };
    return u(at) << 24 | u(at + 1) << 16 | u(at + 2) << 8 | u(at + 3);
}

// Fonts of a collection past this many, and tables of a font past this many, are not a font.
constexpr std::uint32_t kMaxFaces = 256, kMaxTables = 1024;

// The table directory of one font at `at`: every table must lie inside the file.
std::string sfntProblem(std::ifstream& in, std::uint64_t at, std::uint64_t size) {
    auto head = bytesAt(in, at, 12);
    if (!head) return "cut short before its table directory";
    std::string_view tag = std::string_view(*head).substr(0, 4);
    if (tag != std::string_view("\0\1\0\0", 4) && tag != "true" && tag != "OTTO")
        return "not a TrueType or OpenType font";
    // The count is a 16-bit number at byte 4; four bytes are read and the lower two dropped, so 00
    // 0C 00 80 gives 12.
    std::uint32_t tables = be32(*head, 4) >> 16;
    if (tables == 0 || tables > kMaxTables)
        return "not a font (it lists " + std::to_string(tables) + " tables)";
    auto dir = bytesAt(in, at + 12, 16 * static_cast<size_t>(tables));
    if (!dir) return "cut short inside its table directory";
    for (std::uint32_t i = 0; i < tables; ++i) {
        // Held in 64 bits so that the sum of two 32-bit values cannot wrap to a small number and
        // pass. Offsets count from the start of the file, also for a font inside a collection.
        std::uint64_t offset = be32(*dir, 16 * i + 8), length = be32(*dir, 16 * i + 12);
        if (offset + length > size)
            return "cut short: its table \"" + printable(dir->substr(16 * i, 4)) +
                   "\" ends at byte " + std::to_string(offset + length) + " of " +
                   std::to_string(size);
    }
    return "";
}
} // namespace

std::string pngProblem(const std::string& file) {
    std::error_code ec;
    std::uint64_t size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return "cannot be read";
    auto size2 = pngSize(file);
    if (!size2) return "not a PNG image";
    if (size2->first <= 0 || size2->second <= 0) return "a PNG image with no pixels";
    // An empty IEND chunk has the same 12 bytes in each PNG: zero length, type, checksum. The
    // explicit length is needed because the text begins with NUL bytes.
    static const std::string kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    // The smallest file that can qualify holds the signature (8), the header chunk (25) and the
    // end chunk (12). The test also keeps `size - 12` from wrapping.
    auto end = size >= 8 + 25 + 12 ? bytesAt(in, size - 12, 12) : std::nullopt;
    if (!end || *end != kEnd) return "cut short (it does not end with the PNG end chunk)";
    return "";
}

std::string fontProblem(const std::string& file) {
    std::error_code ec;
    std::uint64_t size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return "cannot be read";
    auto tag = bytesAt(in, 0, 12);
    if (!tag) return "not a font (too short)";
    // A single font has its table directory at byte 0. A collection has a count at byte 8 and,
    // from byte 12, one offset per font, each leading to a directory of its own; the first problem
    // found is the answer for the whole file.
    if (tag->substr(0, 4) != "ttcf") return sfntProblem(in, 0, size);
    std::uint32_t faces = be32(*tag, 8);
    if (faces == 0 || faces > kMaxFaces) return "not a font collection";
    auto offsets = bytesAt(in, 12, 4 * static_cast<size_t>(faces));
    if (!offsets) return "cut short inside its list of fonts";
    for (std::uint32_t i = 0; i < faces; ++i)
        if (std::string why = sfntProblem(in, be32(*offsets, 4 * i), size); !why.empty())
            return why;
    return "";
}

// Null without a message means that no file was found or opened, or that the kind is unknown; bad
// content in a template or material goes through fail() as well.
std::shared_ptr<Asset> AssetLoader::read(const std::string& kind, const std::string& path) {
    if (kind == Template::kKind) {
        auto file = resolve(path, {".json"});
        if (!file) return nullptr;
        try {
            TemplateReader reader(*this);
            return reader.read(path, *file);
        } catch (const LoadError& e) {
            fail(e.what());
            return nullptr;
        }
    }
    if (kind == Sprite::kKind) {
        auto file = resolve(path, {".png"});
        if (!file) return nullptr;
        auto s = std::make_shared<Sprite>();
        s->broken = pngProblem(*file);
        // A damaged picture whose header is readable keeps its real size, so a 200x100 file cut
        // short still takes up 200x100 as a placeholder.
        if (auto size = pngSize(*file); size && size->first > 0 && size->second > 0)
            std::tie(s->width, s->height) = *size;
        else // the placeholder's size: one unit square
            s->width = s->height = static_cast<int>(s->pixelsPerUnit);
        // Noted, not failed: the sprite is returned and cached, so the line is logged once per
        // cached path, not at each use.
        if (!s->broken.empty()) note(*file + ": " + s->broken + "; it draws as a placeholder");
        s->path = path;
        s->file = *file;
        return s;
    }
    if (kind == AudioClip::kKind) {
        auto file = resolve(path, {".wav", ".ogg"});
        if (!file) return nullptr;
        auto c = std::make_shared<AudioClip>();
        c->path = path;
        c->file = *file;
        c->length = wavLength(*file);
        return c;
    }
    if (kind == Font::kKind) {
        auto file = resolve(path, {".ttf", ".otf"});
        if (!file) return nullptr;
        auto f = std::make_shared<Font>();
        f->broken = fontProblem(*file);
        if (!f->broken.empty()) note(*file + ": " + f->broken + "; its texts draw as boxes");
        f->path = path;
        f->file = *file;
        return f;
    }
    if (kind == TextAsset::kKind) {
        auto file = resolve(path, {".json", ".txt"});
        auto text = file ? slurp(*file) : std::nullopt;
        if (!text) return nullptr;
        auto t = std::make_shared<TextAsset>();
        t->path = path;
        t->file = *file;
        t->text = std::move(*text);
        return t;
    }
    if (kind == Material::kKind) {
        auto file = resolve(path, {".json"});
        auto text = file ? slurp(*file) : std::nullopt;
        if (!text) return nullptr;
        auto m = std::make_shared<Material>();
        m->path = path;
        m->file = *file;
        // Checked first because parse() throws on bad text.
        if (!nlohmann::json::accept(*text)) {
            fail(*file + ": not valid JSON");
            return nullptr;
        }
        auto json = nlohmann::json::parse(*text);
        auto tint = json.is_object() ? json.find("tint") : json.end();
        // A tint that is not an array of four is ignored, and an entry that is not a number keeps
        // its default of 1: [0.5, "x", 0, 1] gives 0.5, 1, 0, 1.
        if (json.is_object() && tint != json.end() && tint->is_array() && tint->size() == 4)
            for (size_t i = 0; i < 4; ++i)
                if ((*tint)[i].is_number()) m->tint[i] = (*tint)[i].get<float>();
        m->text = std::move(*text);
        return m;
    }
    return nullptr;
}

} // namespace eng
