/*
 * Keeps typed settings in a map and mirrors them to one JSON file. The constructor loads the file,
 * the setters and deletions change only the map and mark it dirty, and flush(), which the
 * destructor also calls, writes the whole map. A file with bad contents is renamed and the map
 * starts empty; one that cannot be read blocks saving for the life of the object.
 */
#include "engine/io/preferences.h"
#include "engine/base/log.h"
#include "engine/io/atomic_file.h"
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// Far more than the game ever stores; anything bigger is not ours.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

// JSON has no NaN or infinity, so these are stored as strings. Other floats widen to double
// without loss and come back as the same float.
Json encodeFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);
}

std::optional<float> decodeFloat(const Json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") return NAN;
        if (s == "inf") return INFINITY;
        if (s == "-inf") return -INFINITY;
        return std::nullopt;
    }
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    // A number beyond the float range, such as 1e39, is refused, because converting it would be
    // undefined.
    if (!(std::fabs(d) <= FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<int> decodeInt(const Json& j) {
    // The library counts unsigned numbers as integers too, so they are tested first: 3000000000 is
    // refused here, while -5 goes on to the signed branch. 5.0 is neither and is refused.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    auto i = j.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return std::nullopt;
    return static_cast<int>(i);
}

// One stored value: an object with exactly one member naming its type.
std::optional<Preferences::Value> decodeValue(const Json& j) {
    if (!j.is_object() || j.size() != 1) return std::nullopt;
    const std::string& type = j.begin().key();
    const Json& v = j.begin().value();
    if (type == "int") {
        if (auto i = decodeInt(v)) return *i;
    } else if (type == "float") {
        if (auto f = decodeFloat(v)) return *f;
    } else if (type == "string" && v.is_string()) {
        return v.get<std::string>();
    }
    // An unknown type name, or a value that does not fit its type, ends here, and load() then
    // rejects the whole file.
    return std::nullopt;
}

// Wraps each value in its type name, so a key "level" holding 3 becomes {"level": {"int": 3}} and
// a float 3 is still a float after loading.
std::string encode(const std::map<std::string, Preferences::Value>& values) {
    Json out = Json::object();
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value))
            out[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            out[key] = {{"float", encodeFloat(*f)}};
        else
            out[key] = {{"string", std::get<std::string>(value)}};
    }
    // Bytes that are not UTF-8 cannot go into JSON; they become U+FFFD rather than failing.
    return out.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}
} // namespace

Preferences::Preferences(std::string dataDir, Log* log) : dir_(std::move(dataDir)), log_(log) {
    load();
}

Preferences::~Preferences() {
    flush();
}

bool Preferences::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

// A key stored under another type counts as absent: nothing is converted, so after setFloat this
// returns `absent`. The other getters work the same way.
int Preferences::getInt(const std::string& key, int absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return absent;
}

float Preferences::getFloat(const std::string& key, float absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return absent;
}

std::string Preferences::getString(const std::string& key, const std::string& absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return absent;
}

void Preferences::setInt(const std::string& key, int value) {
    set(key, value);
}

void Preferences::setFloat(const std::string& key, float value) {
    set(key, value);
}

void Preferences::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

// Storing the value already held is not a change: the game re-saves the same level every
// frame after a win, and that must not cost a write each time.
void Preferences::set(const std::string& key, Value value) {
    // try_emplace leaves an existing entry alone, so the old value is still there to compare with.
    // A change of type alone, int 1 to float 1, also counts as a change.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

void Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void Preferences::flush() {
    if (!dirty_) return;
    // With no folder, or a file that could not be read, the changes stay in memory; clearing the
    // mark makes later flushes return at once.
    if (dir_.empty() || unread_) {
        dirty_ = false;
        return;
    }
    std::string why = writeFileAtomically(filePath(), encode(values_));
    if (why.empty()) {
        dirty_ = writeFailing_ = false;
        return;
    }
    // The dirty mark stays set after a failure, so the next flush tries again. Only the first
    // failure in a row is logged; a success rearms the message.
    if (!writeFailing_) note("preferences not saved: " + why);
    writeFailing_ = true;
}

std::string Preferences::filePath() const {
    return dir_.empty() ? "" : (fs::path(dir_) / kFileName).string();
}

void Preferences::note(const std::string& text) const {
    if (log_) log_->line(text);
}

void Preferences::load() {
    if (dir_.empty()) return;
    std::error_code ec;
    fs::path file = filePath();
    // symlink_status does not follow links, so a link to nothing counts as present and is moved
    // aside below rather than taken for a fresh install.
    if (!fs::exists(fs::symlink_status(file, ec))) return; // a fresh install
    if (!fs::is_regular_file(file, ec)) return moveAside("is not a file");
    auto size = fs::file_size(file, ec);
    if (ec) return leaveUnread(ec.message());
    // Checked before reading, so an oversized file is never loaded into memory.
    if (size > kMaxFileSize) return moveAside("is too large");
    // The stream gives no reason of its own when opening fails; clearing errno first keeps an
    // older error out of the message.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return leaveUnread(errno ? std::strerror(errno) : "it cannot be opened");
    std::string text(std::istreambuf_iterator<char>(in), {});
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return moveAside("is not valid JSON");
    if (!j.is_object()) return moveAside("is not a JSON object");
    // Values gather in a local map and replace the real one only at the end, so a bad entry
    // halfway through leaves no partial set behind.
    std::map<std::string, Value> values;
    for (const auto& [key, stored] : j.items()) {
        auto v = decodeValue(stored);
        // The key is quoted as JSON: it comes from the file and may hold anything.
        if (!v)
            return moveAside("holds a malformed value under " +
                             Json(key).dump(-1, ' ', false, Json::error_handler_t::replace));
        values.emplace(key, std::move(*v));
    }
    values_ = std::move(values);
}

// A file that is there but cannot be read may still hold the player's progress: it is not
// touched, and nothing is written over it.
void Preferences::leaveUnread(const std::string& why) {
    unread_ = true;
    note("preferences file " + filePath() + " cannot be read (" + why +
         "); it is left as it is and nothing is saved this run");
}

void Preferences::moveAside(const std::string& why) {
    std::string file = filePath();
    std::error_code ec;
    int n = 1;
    // Takes the first free number, so an earlier file set aside is not overwritten: with
    // .corrupt-1 present, this one becomes .corrupt-2.
    while (fs::exists(fs::symlink_status(file + ".corrupt-" + std::to_string(n), ec)))
        ++n;
    std::string aside = file + ".corrupt-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec)
        note("preferences file " + file + " " + why + " and cannot be moved aside (" +
             ec.message() + "); starting with no preferences");
    else
        note("preferences file " + file + " " + why + "; moved it to " + aside +
             " and starting with no preferences");
}

// Only absolute paths are accepted. With XDG_DATA_HOME unset and HOME at /home/u, folder "game"
// gives /home/u/.local/share/game. If neither variable serves, the empty result makes Preferences
// work in memory only.
std::string defaultDataDir(const std::string& folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / folder).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".local/share" / folder).string();
    return "";
}

} // namespace eng
