#pragma once
#include <map>
#include <string>
#include <variant>

namespace eng {

class Log;

// Integer, float and string values by key. Kept in memory and written to one file in the
// data directory after every change and at exit, atomically, so a crash leaves the old or the
// new file and never a torn one. An unreadable file is moved aside and the store starts empty.
class Preferences {
  public:
    using Value = std::variant<int, float, std::string>;

    // An empty data directory keeps the store in memory only.
    Preferences(std::string dataDir, Log* log);
    ~Preferences();

    bool hasKey(const std::string& key) const;
    int getInt(const std::string& key, int absent = 0) const;
    float getFloat(const std::string& key, float absent = 0) const;
    std::string getString(const std::string& key, const std::string& absent = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::map<std::string, Value>& values() const { return values_; }

    // Writes now if anything changed since the last write.
    void flush();
    std::string filePath() const;
    static constexpr const char* kFileName = "prefs.json";

  private:
    void load();
    void changed();

    std::string dir_;
    Log* log_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

// The user's data directory: $XDG_DATA_HOME/gravity-diary, else ~/.local/share/gravity-diary.
std::string defaultDataDir();

} // namespace eng
