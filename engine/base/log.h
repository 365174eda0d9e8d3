#pragma once
#include <fstream>
#include <string>
#include <vector>

namespace eng {

// Plain log lines: to stderr, to an optional file, and kept in memory for tests.
class Log {
  public:
    void line(const std::string& text);
    void toFile(const std::string& path);
    void setEcho(bool on) { echo_ = on; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    std::ofstream file_;
    bool echo_ = true;
};

} // namespace eng
