#pragma once
#include <map>
#include <string>
#include <variant>

namespace eng {

class Log;

// Integer, float and string values by key. Kept in memory and written to one file in the
// data directory, atomically, so a crash leaves the old or the new file and never a torn one.
// Changes are coalesced: the world flushes at the end of every frame and at exit, so a burst of
// changes within a frame costs one write. A corrupt file is moved aside with a log line and the
// store starts empty; one that cannot be read (no permission, say) is left alone, and the store
// runs in memory only, saying so once.
//
// The file is a JSON object that keeps each value's type:
//   {"lan": {"string": "CHS"}, "isFirstIn": {"int": 0}, "bgmVolume": {"float": 0.5}}
// A float that is not finite is written as the string "nan", "inf" or "-inf".
class Preferences {
  public:
    using Value = std::variant<int, float, std::string>;

    // An empty data directory keeps the store in memory only.
    Preferences(std::string dataDir, Log* log);
    // Flushes.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool hasKey(const std::string& key) const;
    // A key holding another type reads as absent.
    int getInt(const std::string& key, int absent = 0) const;
    float getFloat(const std::string& key, float absent = 0) const;
    std::string getString(const std::string& key, const std::string& absent = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::map<std::string, Value>& values() const { return values_; }

    // Writes now if anything changed since the last write. A failed write is logged once and
    // retried on the next flush.
    void flush();
    bool dirty() const { return dirty_; }
    std::string filePath() const;
    static constexpr const char* kFileName = "prefs.json";

  private:
    void load();
    void set(const std::string& key, Value value);
    void moveAside(const std::string& why);
    void leaveUnread(const std::string& why);
    void note(const std::string& text) const;

    std::string dir_;
    Log* log_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool writeFailing_ = false;
    bool unread_ = false; // the file is there but could not be read: never written over
};

// A program's folder in the user's data directory: $XDG_DATA_HOME/FOLDER, else
// ~/.local/share/FOLDER; empty (memory only) when neither variable gives an absolute path.
std::string defaultDataDir(const std::string& folder);

} // namespace eng
